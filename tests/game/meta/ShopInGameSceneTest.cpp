// The shop in the committed game scene: what it sells is worn by the player's character on the
// home menu and in the level that starts from it.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/foundation/TabButton.h"
#include "game/meta/PopupSkin.h"
#include "game/meta/TabContent_Box.h"
#include "game/meta/TabContent_Skin.h"
#include "game/play/Boxes.h"
#include "game/play/P_Controller.h"
#include "game/play/P_Skin.h"
#include "game/save/BoxModels.h"
#include "game/save/GameModels.h"
#include "game/save/SkinModels.h"
#include "game/sim/LevelSession.h"

namespace {

LevelRunOptions Options() {
    LevelRunOptions options;
    options.Level = "Level_0_0";
    options.Seed = 5;
    return options;
}

// Clicks the button component directly, with no raycast, so anything lying on top makes no
// difference. When the object or the button is missing, the failed ASSERT leaves only this helper
// and the test goes on.
void Press(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    ASSERT_NE(go, nullptr) << name;
    engine::Button* button = go->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << name;
    button->Click();
}

TEST(ShopInGameScene, TheBoughtSkinAndTheEquippedBoxAreWornOnTheHomeMenuAndInPlay) {
    LevelSession session(Options());
    ASSERT_TRUE(session.Ok()) << session.Error();
    for (int i = 0; i < 5; ++i) session.Tick();
    P_Controller& player = P_Controller::Instance();
    ASSERT_TRUE(player.Skin);
    EXPECT_EQ(player.Skin->ShownId(), SkinModels::GetData().EquipId) << "dressed at the first frame";

    GameModels::SetDiamond(5);
    // Box 3 is owned but box 0 is worn, so wearing box 3 later can only come from the shop's equip
    // button.
    BoxModels::Buy(3);
    BoxModels::Equip(0);
    Press("ButtonSkinShop");
    for (int i = 0; i < 10; ++i) session.Tick();
    ASSERT_TRUE(PopupSkin::Instance().PopupBase->IsShow);

    auto* skins = engine::FindObjectOfType<TabContent_Skin>();
    ASSERT_NE(skins, nullptr);
    ASSERT_NE(skins->GetSkinSlot(11), nullptr);
    // The click picks the slot, and the buy that follows acts on the picked one, so the order
    // matters.
    skins->Click(*skins->GetSkinSlot(11));
    skins->OnClickBuy();
    EXPECT_EQ(player.Skin->ShownId(), 11) << "the character on the home menu wears it at once";

    engine::GameObject* tab = engine::GameObject::Find("TabBoxes");
    ASSERT_NE(tab, nullptr);
    // The boxes tab is opened and given a frame before its content is looked up and used.
    tab->GetComponent<Pellan::TabButton>()->Set();
    session.Tick();
    auto* boxes = engine::FindObjectOfType<TabContent_Box>();
    ASSERT_NE(boxes, nullptr);
    boxes->Click(*boxes->GetBoxSlot(3));
    boxes->OnClickEquip();
    Press("ButtonClose");
    for (int i = 0; i < 30; ++i) session.Tick();
    EXPECT_FALSE(PopupSkin::Instance().PopupBase->IsShow);

    // The shop has to be closed by now, since play starts from the home menu.
    ASSERT_TRUE(session.TouchToPlay());
    for (int i = 0; i < 10; ++i) session.Tick();
    EXPECT_EQ(player.Skin->ShownId(), 11);
    ASSERT_TRUE(player.Box);
    // Of all the looks, just the one at index 3 may be active; the box's id serves as its place in
    // the list.
    for (std::size_t i = 0; i < player.Box->BoxList.size(); ++i)
        EXPECT_EQ(player.Box->BoxList[i]->activeSelf(), i == 3) << "the disguise's look " << i;
}

}  // namespace
