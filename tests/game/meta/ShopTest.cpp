// The skin and box shop: what a slot shows, the preview, buying with the exact price and one
// short of it, unlocking with rewarded videos, equipping, and the two tabs.

#include <gtest/gtest.h>

#include <string>

#include "game/meta/TabContent_Box.h"
#include "game/meta/TabContent_Skin.h"
#include "game/save/BoxModels.h"
#include "game/save/SkinModels.h"
#include "tests/game/meta/ShopScene.h"

using GameEnum::ItemType;
using shoptest::kBoxes;
using shoptest::kSkins;

namespace {

// Deriving inside the unnamed namespace gives these tests a type of their own while the suite
// keeps the name ShopTest. The scene, the tap and lookup helpers and the recorded rewards come
// from the shared fixture.
class ShopTest : public shoptest::ShopTest {};

TEST_F(ShopTest, OpensOnTheEquippedSkinWithNoSlotSelectedAndEachSlotShowingItsState) {
    // Buying equips as well, so the order of these two calls matters: the second takes the mark
    // over and leaves skin 2 merely owned.
    SkinModels::Buy(2);  // owned, then
    SkinModels::Buy(7);  // owned and equipped
    Open();
    EXPECT_TRUE(PopupSkin::Instance().PopupBase->IsShow);
    EXPECT_TRUE(Shown(std::string(kSkins))) << "the skins tab first";
    EXPECT_FALSE(Shown(std::string(kBoxes)));
    EXPECT_EQ(PreviewSkin().ShownId(), 7);
    for (const char* panel : {"BuyPanel", "ButtonEquip", "ButtonEquipped", "EventPanel"})
        EXPECT_FALSE(Shown(In(kSkins, panel))) << panel << ": nothing is selected";
    // The lookup of the tab's component takes the object's path without the last character of
    // kSkins, so that character is cut off first.
    EXPECT_EQ(Get<TabContent_Skin>(std::string(kSkins).substr(0, kSkins.size() - 1)).CurrentSlot(), nullptr);

    struct SlotState {
        int id;
        bool lock, equip;
    };
    // Skin 0 is unlocked without any purchase, 2 is owned only, 7 carries the equip mark, and 3
    // and 20 are still locked. The lock and the mark are separate children, so both are checked on
    // each slot.
    for (const SlotState s : {SlotState{0, false, false}, SlotState{2, false, false}, SlotState{7, false, true},
                              SlotState{3, true, false}, SlotState{20, true, false}}) {
        SCOPED_TRACE("skin " + std::to_string(s.id));
        EXPECT_EQ(SpriteAt(Slot(kSkins, s.id) + "/Icon"), "SkinAtlas/s_" + std::to_string(s.id));
        EXPECT_EQ(Shown(Slot(kSkins, s.id) + "/Lock"), s.lock);
        EXPECT_EQ(Shown(Slot(kSkins, s.id) + "/Equip"), s.equip);
        // The frame tells of selection, not of ownership: even the equipped skin has the plain one
        // while no slot is tapped.
        EXPECT_EQ(SpriteAt(Slot(kSkins, s.id)), "UiAtlas/slot_frame");
    }
}

TEST_F(ShopTest, ALockedSkinTappedIsPreviewedWithItsDiamondPriceAndVideosButNotEquipped) {
    // One video is enough to own a skin, and it leaves the equipped skin at 0. That gives the
    // second half of the test a skin that is owned but not worn.
    SkinModels::WatchAds(4);  // unlocked by a video
    Open();
    ASSERT_TRUE(Tap(Slot(kSkins, 5)));
    EXPECT_EQ(PreviewSkin().ShownId(), 5);
    // A tap on a slot only changes the preview. The saved choice and the player's look both have
    // to stay at 0 until something is bought or equipped.
    EXPECT_EQ(SkinModels::GetData().EquipId, 0);
    EXPECT_EQ(PlayerSkin(), 0) << "the player keeps the equipped look";
    EXPECT_TRUE(Shown(In(kSkins, "BuyPanel")));
    EXPECT_FALSE(Shown(In(kSkins, "ButtonEquip")));
    EXPECT_EQ(TextAt(In(kSkins, "BuyPanel/ButtonBuy/Face/TxtCost")), "5");
    EXPECT_EQ(SpriteAt(In(kSkins, "BuyPanel/ButtonBuy/Face/Icon")), "UiAtlas/diamond_icon");
    // Videos watched so far over videos needed.
    EXPECT_EQ(TextAt(In(kSkins, "BuyPanel/ButtonWatch/Face/TxtWatchAds")), "0/1");
    EXPECT_EQ(SpriteAt(Slot(kSkins, 5)), "UiAtlas/slot_frame_selected");

    // Another slot: the frames follow, and an owned skin offers its equip button instead.
    ASSERT_TRUE(Tap(Slot(kSkins, 4)));
    EXPECT_EQ(SpriteAt(Slot(kSkins, 5)), "UiAtlas/slot_frame");
    EXPECT_EQ(SpriteAt(Slot(kSkins, 4)), "UiAtlas/slot_frame_selected");
    EXPECT_FALSE(Shown(In(kSkins, "BuyPanel")));
    EXPECT_TRUE(Shown(In(kSkins, "ButtonEquip")));

    // Opened again: the equipped look, nothing selected.
    PopupSkin::Instance().Hide();
    // Gives the popup a second of frames after the hide before it is opened again, so the checks
    // below see a fresh opening.
    Run(1.f);
    Open();
    EXPECT_EQ(PreviewSkin().ShownId(), 0);
    EXPECT_EQ(SpriteAt(Slot(kSkins, 4)), "UiAtlas/slot_frame");
    EXPECT_FALSE(Shown(In(kSkins, "ButtonEquip")));
}

// Buying at the price or one short of it, on either tab.
struct BuyCase {
    // Becomes the suffix of the test's name, so only letters, digits and underscores may be used.
    const char* name;
    bool boxes;
    int id;
    // Counted in gold for a box and in diamonds for a skin.
    int balance;
    bool bought;
};

class Buying : public shoptest::ShopTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(Buying, TakesExactlyThePriceOrOpensTheNotEnoughPopupAndChangesNothing) {
    const BuyCase& c = GetParam();
    // Each tab has its own currency, so only the one that the case spends is set.
    if (c.boxes) {
        GameModels::SetGold(c.balance);
    } else {
        GameModels::SetDiamond(c.balance);
    }
    Open();
    // The shop opens on the skins tab, so a box case has to switch before its slot can be tapped.
    if (c.boxes) ASSERT_TRUE(Tap("Panel/Tabs/TabBoxes"));
    const std::string_view tab = c.boxes ? kBoxes : kSkins;
    ASSERT_TRUE(Tap(Slot(tab, c.id)));
    ASSERT_TRUE(Tap(In(tab, "BuyPanel/ButtonBuy")));

    // Read after the tap on the buy button, from the save models and not from the screen, so the
    // branches below can compare the two.
    const int balance = c.boxes ? Gold() : Diamond();
    const int equipped = c.boxes ? BoxModels::GetData().EquipId : SkinModels::GetData().EquipId;
    const bool owned = c.boxes ? BoxModels::IsBuy(c.id) : SkinModels::IsBuy(c.id);
    if (c.bought) {
        // The balance was set to the price, so nothing may be left: 5 - 5 for the skin, 2000 -
        // 2000 for the box.
        EXPECT_EQ(balance, 0);
        EXPECT_TRUE(owned);
        EXPECT_EQ(equipped, c.id);
        EXPECT_TRUE(short_.empty());
        // Stops the test here if no reward was recorded, since the next lines index the first
        // entry.
        ASSERT_EQ(rewards.size(), 1u);
        EXPECT_EQ(rewards[0].first, c.boxes ? ItemType::Box : ItemType::Skin);
        EXPECT_EQ(rewards[0].second, c.id);
        EXPECT_TRUE(Shown(In(tab, "ButtonEquipped")));
        EXPECT_FALSE(Shown(In(tab, "BuyPanel")));
        EXPECT_TRUE(Shown(Slot(tab, c.id) + "/Equip"));
        // Item 0 was the equipped one before, so its mark has to go when the bought item gets it.
        EXPECT_FALSE(Shown(Slot(tab, 0) + "/Equip"));
        EXPECT_EQ(TextAt("Panel/Wallet/" + std::string(c.boxes ? "Gold" : "Diamond") + "/Text"), "0");
        if (!c.boxes) EXPECT_EQ(PlayerSkin(), c.id) << "the player is re-dressed";
    } else {
        // With 4 diamonds against a price of 5, or 1999 gold against 2000, the purchase must be
        // refused as a whole: no partial payment, no ownership, no change of equipment.
        EXPECT_EQ(balance, c.balance);
        EXPECT_FALSE(owned);
        EXPECT_EQ(equipped, 0);
        EXPECT_TRUE(rewards.empty());
        ASSERT_EQ(short_.size(), 1u);
        // The popup is told which currency ran out, and that must be the one of the open tab.
        EXPECT_EQ(short_[0], c.boxes ? ItemType::Gold : ItemType::Diamond);
        EXPECT_TRUE(Shown(In(tab, "BuyPanel"))) << "the offer stays";
        if (!c.boxes) EXPECT_EQ(PlayerSkin(), 0);
    }
}

// The cases come in pairs around one price, 5 diamonds for skin 3 and 2000 gold for box 4. An
// off-by-one in the price comparison would fail one of each pair.
INSTANTIATE_TEST_SUITE_P(Shop, Buying,
                         ::testing::Values(BuyCase{"SkinWithExactlyFiveDiamonds", false, 3, 5, true},
                                           BuyCase{"SkinWithFourDiamonds", false, 3, 4, false},
                                           BuyCase{"BoxWithExactly2000Gold", true, 4, 2000, true},
                                           BuyCase{"BoxWith1999Gold", true, 4, 1999, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, ABoxTakesTwoVideosEachPayingADiamondAndOnlyTheSecondUnlocksIt) {
    Open();
    ASSERT_TRUE(Tap("Panel/Tabs/TabBoxes"));
    ASSERT_TRUE(Tap(Slot(kBoxes, 3)));
    EXPECT_EQ(TextAt(In(kBoxes, "BuyPanel/ButtonWatch/Face/TxtWatchAds")), "0/2");
    EXPECT_EQ(TextAt(In(kBoxes, "BuyPanel/ButtonBuy/Face/TxtCost")), "2000");

    // The tap only asks for the video. The count, the diamond and the unlocking all wait for the
    // reward that WatchVideo brings.
    ASSERT_TRUE(Tap(In(kBoxes, "BuyPanel/ButtonWatch")));
    EXPECT_EQ(Diamond(), 0) << "nothing before the reward";
    WatchVideo();
    EXPECT_EQ(TextAt(In(kBoxes, "BuyPanel/ButtonWatch/Face/TxtWatchAds")), "1/2");
    EXPECT_EQ(Diamond(), 1);
    // One of two videos is progress only, so the box stays locked and no reward is announced,
    // though the diamond is already paid.
    EXPECT_FALSE(BoxModels::IsBuy(3));
    EXPECT_TRUE(rewards.empty());
    EXPECT_TRUE(Shown(Slot(kBoxes, 3) + "/Lock"));

    ASSERT_TRUE(Tap(In(kBoxes, "BuyPanel/ButtonWatch")));
    WatchVideo();
    EXPECT_EQ(Diamond(), 2);
    EXPECT_TRUE(BoxModels::IsBuy(3));
    EXPECT_EQ(BoxModels::GetData().EquipId, 0) << "a video unlocks, it does not equip";
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0], std::make_pair(ItemType::Box, 3));
    EXPECT_FALSE(Shown(In(kBoxes, "BuyPanel")));
    EXPECT_TRUE(Shown(In(kBoxes, "ButtonEquip")));
    EXPECT_FALSE(Shown(Slot(kBoxes, 3) + "/Lock"));
}

TEST_F(ShopTest, ASkinVideoUnlocksItAtOnceAndADismissedVideoPaysNothing) {
    Open();
    ASSERT_TRUE(Tap(Slot(kSkins, 9)));
    ASSERT_TRUE(Tap(In(kSkins, "BuyPanel/ButtonWatch")));
    // Lets a frame pass between the tap and the close, so that a video is up when CloseNow is
    // called.
    Frame();
    ASSERT_TRUE(sdk().CloseNow()) << "closed before its reward";
    Run(1.f);
    EXPECT_EQ(Diamond(), 0);
    EXPECT_FALSE(SkinModels::IsBuy(9));
    // A dismissed video must not even create a record for the skin, so null is expected here and
    // not an entry with a count of zero.
    EXPECT_EQ(SkinModels::GetOwner(9), nullptr);

    ASSERT_TRUE(Tap(In(kSkins, "BuyPanel/ButtonWatch")));
    WatchVideo();
    EXPECT_EQ(Diamond(), 1);
    EXPECT_TRUE(SkinModels::IsBuy(9));
    EXPECT_EQ(SkinModels::GetData().EquipId, 0);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0], std::make_pair(ItemType::Skin, 9));
    EXPECT_TRUE(Shown(In(kSkins, "ButtonEquip")));
    EXPECT_EQ(PreviewSkin().ShownId(), 9) << "still the one looked at";
}

TEST_F(ShopTest, EquippingMovesTheMarkAndDressesThePlayer) {
    SkinModels::Buy(2);
    SkinModels::Buy(3);  // equipped
    BoxModels::Buy(5);
    // Buying box 5 equipped it. Box 0 is put back on, so that box 5 is owned but offers its equip
    // button below.
    BoxModels::Equip(0);
    Open();
    ASSERT_TRUE(Tap(Slot(kSkins, 2)));
    ASSERT_TRUE(Tap(In(kSkins, "ButtonEquip")));
    EXPECT_EQ(SkinModels::GetData().EquipId, 2);
    EXPECT_TRUE(Shown(In(kSkins, "ButtonEquipped")));
    EXPECT_FALSE(Shown(In(kSkins, "ButtonEquip")));
    EXPECT_TRUE(Shown(Slot(kSkins, 2) + "/Equip"));
    EXPECT_FALSE(Shown(Slot(kSkins, 3) + "/Equip"));
    EXPECT_EQ(PlayerSkin(), 2);

    ASSERT_TRUE(Tap("Panel/Tabs/TabBoxes"));
    ASSERT_TRUE(Tap(Slot(kBoxes, 5)));
    // The boxes' preview has one object per box on its stage, and tapping a slot swaps which of
    // them is visible, before anything is equipped.
    EXPECT_TRUE(Shown(In(kBoxes, "Stage/Box_5")));
    EXPECT_FALSE(Shown(In(kBoxes, "Stage/Box_0")));
    ASSERT_TRUE(Tap(In(kBoxes, "ButtonEquip")));
    EXPECT_EQ(BoxModels::GetData().EquipId, 5);
    EXPECT_TRUE(Shown(Slot(kBoxes, 5) + "/Equip"));
}

TEST_F(ShopTest, TheTabsSwitchContentAndLooksAndEachOpensAnew) {
    BoxModels::Buy(2);
    Open();
    EXPECT_EQ(SpriteAt("Panel/Tabs/TabSkins"), "UiAtlas/tab_on");
    EXPECT_EQ(SpriteAt("Panel/Tabs/TabBoxes"), "UiAtlas/tab_off");
    // Selects a slot and moves the preview to skin 1, so that coming back to this tab can prove
    // both were reset.
    ASSERT_TRUE(Tap(Slot(kSkins, 1)));

    ASSERT_TRUE(Tap("Panel/Tabs/TabBoxes"));
    EXPECT_FALSE(Shown(std::string(kSkins)));
    EXPECT_TRUE(Shown(std::string(kBoxes)));
    EXPECT_EQ(SpriteAt("Panel/Tabs/TabSkins"), "UiAtlas/tab_off");
    EXPECT_EQ(SpriteAt("Panel/Tabs/TabBoxes"), "UiAtlas/tab_on");
    EXPECT_TRUE(Shown(In(kBoxes, "Stage/Box_2"))) << "the equipped box";
    // Going through all the box ids, 0 to 5, shows that exactly one box stands on the stage, not
    // just that the equipped one does.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Shown(In(kBoxes, "Stage/Box_" + std::to_string(i))), i == 2);
        EXPECT_EQ(SpriteAt(Slot(kBoxes, i) + "/Icon"), "BoxAtlas/box_" + std::to_string(i));
    }
    EXPECT_FALSE(Shown(In(kBoxes, "BuyPanel")));

    ASSERT_TRUE(Tap("Panel/Tabs/TabSkins"));
    EXPECT_TRUE(Shown(std::string(kSkins)));
    EXPECT_FALSE(Shown(In(kSkins, "BuyPanel"))) << "the selection went with the tab";
    EXPECT_EQ(SpriteAt(Slot(kSkins, 1)), "UiAtlas/slot_frame");
    // No skin was bought here, so the preview falls back from the tapped skin 1 to the equipped
    // skin 0.
    EXPECT_EQ(PreviewSkin().ShownId(), 0);
}

}  // namespace
