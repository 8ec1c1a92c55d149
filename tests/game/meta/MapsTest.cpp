/*
 * Plays through the map list of the menu scene: what each slot shows, starting an unlocked map,
 * and buying a locked one. Tests set up the saved diamonds, unlocks and tallies first and then
 * open the scene, since the slots are filled from the save. From there they tap objects by path
 * and compare the labels, the popups and the save, which have to agree after every purchase or
 * refusal.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/foundation/GameContext.h"
#include "game/foundation/GameEnum.h"
#include "game/meta/MapSlot.h"
#include "game/meta/MenuScene.h"
#include "game/meta/PopupClaimCost.h"
#include "game/meta/PopupUnLockMap.h"
#include "game/save/GameModels.h"
#include "tests/game/meta/MetaScene.h"

namespace {

// Paths to the contents of the two popups' cards; the name of a label or button is appended to
// them.
constexpr const char* kUnlock = "Popups/PopupUnLockMap/Panel/Card/Face/";
constexpr const char* kClaim = "Popups/PopupClaimCost/Panel/Card/Face/";

// The committed map list.
class MapsTest : public metatest::MetaTest {
protected:
    // Builds the path of a slot or of something on its face: Slot(4) is "MapSlots/Map_4" and
    // Slot(4, "TxtWin") is "MapSlots/Map_4/Face/TxtWin".
    static std::string Slot(int map, const std::string& part = "") {
        return "MapSlots/Map_" + std::to_string(map) + (part.empty() ? "" : "/Face/" + part);
    }
    MapSlot& SlotOf(int map) { return *At(Slot(map)).GetComponent<MapSlot>(); }
    static bool UnlockShown() { return PopupUnLockMap::Instance().PopupBase->IsShow; }
    static bool ClaimShown() { return PopupClaimCost::Instance().PopupBase->IsShow; }
};

TEST_F(MapsTest, ASlotPerMapFreeOnesUnlockedAtTheFirstFrameTheOthersShowingThePrice) {
    // An amount that differs from every other number checked here, so the labels must really come
    // from the save.
    GameModels::SetDiamond(12);
    Open("MenuScene");
    ASSERT_EQ(MenuScene::Instance().MapSlots.size(), 9u);
    for (int map = 0; map < 9; ++map) {
        SCOPED_TRACE(map);
        const MapSlot& slot = SlotOf(map);
        EXPECT_EQ(slot.Id, map);
        EXPECT_EQ(TextAt(Slot(map, "TxtTitle")), slot.Title);
        EXPECT_FALSE(slot.Title.empty());
        // A price of 0 is what marks a map as free, and free maps must already be unlocked in the
        // save after the scene opens.
        EXPECT_EQ(GameModels::IsUnlockMap(map), slot.DiamondRequire == 0);
        EXPECT_EQ(Shown(Slot(map, "PanelLock")), slot.DiamondRequire > 0);
        if (slot.DiamondRequire > 0) {
            // Diamonds owned, then the price: a map costing 30 shows "12/30".
            EXPECT_EQ(TextAt(Slot(map, "PanelLock/TxtDiamond")), "12/" + std::to_string(slot.DiamondRequire));
        }
        EXPECT_EQ(TextAt(Slot(map, "TxtWin")), "WIN: 0");
        EXPECT_EQ(TextAt(Slot(map, "TxtLose")), "LOSE: 0");
    }
    EXPECT_EQ(TextAt("Diamond"), "12");
}

TEST_F(MapsTest, AnUnlockedMapShowsItsTallyAndATapPlaysItThroughTheLoadingScene) {
    // The unlock and the results are saved before the scene opens, so the slot's first display
    // must already include them.
    GameModels::UnlockMap(4);
    GameModels::AddWinLose(4, GameEnum::EndGameType::Win);
    GameModels::AddWinLose(4, GameEnum::EndGameType::Win);
    GameModels::AddWinLose(4, GameEnum::EndGameType::Lose);
    Open("MenuScene");
    EXPECT_EQ(TextAt(Slot(4, "TxtWin")), "WIN: 2");
    EXPECT_EQ(TextAt(Slot(4, "TxtLose")), "LOSE: 1");
    ASSERT_TRUE(Tap(Slot(4)));
    // The chosen map has to be in the context by the time the loading scene is asked for, as that
    // is how the choice is handed on.
    EXPECT_EQ(GameContext::MapId, 4);
    EXPECT_EQ(loadingLoads, 1);
}

struct BuyCase {
    const char* name;
    int diamonds;
    bool bought;
};

class MapsBuying : public MapsTest, public ::testing::WithParamInterface<BuyCase> {};

// Tries the price from both sides: 30 diamonds buy the map and leave 0, while 29 leave both the
// map and the balance as they were and bring up the other popup.
TEST_P(MapsBuying, AMapCostingThirtyIsBoughtWithThirtyDiamondsAndRefusedWithTwentyNine) {
    const BuyCase& c = GetParam();
    GameModels::SetDiamond(c.diamonds);
    Open("MenuScene");
    const int map = 1;
    ASSERT_EQ(SlotOf(map).DiamondRequire, 30);
    ASSERT_TRUE(Tap(Slot(map)));
    EXPECT_EQ(loadingLoads, 0) << "a locked map is not played";
    ASSERT_TRUE(UnlockShown());
    // Lets the popup run for half a second before its contents are read and its button is tapped.
    Run(0.5f);
    EXPECT_EQ(TextAt(std::string(kUnlock) + "Price/TxtValue"), "30");

    ASSERT_TRUE(Tap(std::string(kUnlock) + "ButtonYes"));
    EXPECT_FALSE(UnlockShown());
    EXPECT_EQ(GameModels::IsUnlockMap(map), c.bought);
    EXPECT_EQ(Diamond(), c.bought ? 0 : c.diamonds);
    EXPECT_EQ(Shown(Slot(map, "PanelLock")), !c.bought) << "the list refreshed";
    EXPECT_EQ(TextAt("Diamond"), std::to_string(Diamond()));
    EXPECT_EQ(ClaimShown(), !c.bought) << "the not-enough-diamonds popup";
    if (!c.bought) {
        EXPECT_EQ(PopupClaimCost::Instance().ItemType(), GameEnum::ItemType::Diamond);
        EXPECT_EQ(TextAt(std::string(kClaim) + "TxtDescription"), "Not enough diamond!");
    }
    // a second confirmation while the window closes costs nothing more
    PopupUnLockMap::Instance().OnClickYes();
    // The same balance as after the first confirmation: 0 when bought, 29 when refused, and never
    // below zero.
    EXPECT_EQ(Diamond(), c.bought ? 0 : c.diamonds);
}

INSTANTIATE_TEST_SUITE_P(Diamonds, MapsBuying,
                         ::testing::Values(BuyCase{"TwentyNine", 29, false}, BuyCase{"Thirty", 30, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Goes from a refusal through the reward video to a successful purchase, without reopening the
// scene.
TEST_F(MapsTest, DiamondsFromTheNotEnoughPopupRefreshThePricesShownAndThenBuyTheMap) {
    GameModels::SetDiamond(25);
    Open("MenuScene");
    ASSERT_TRUE(Tap(Slot(1)));
    Run(0.5f);
    ASSERT_TRUE(Tap(std::string(kUnlock) + "ButtonYes"));
    ASSERT_TRUE(ClaimShown());
    Run(0.5f);
    ASSERT_TRUE(Tap(std::string(kClaim) + "ButtonWatch"));
    WatchVideo();
    // The reward is read from the popup, so the sums below hold for whatever amount the content
    // sets.
    const int granted = PopupClaimCost::Instance().DiamondReward;
    ASSERT_GT(granted, 0);
    EXPECT_EQ(Diamond(), 25 + granted);
    EXPECT_FALSE(ClaimShown());
    EXPECT_EQ(TextAt(Slot(1, "PanelLock/TxtDiamond")), std::to_string(25 + granted) + "/30");
    // Map 3 was never tapped, so its label shows that the whole list was refreshed and not just
    // the slot being bought.
    EXPECT_EQ(TextAt(Slot(3, "PanelLock/TxtDiamond")), std::to_string(25 + granted) + "/50");

    // The tap has to fail while another popup covers the slot; claiming the reward is what frees
    // the list again.
    EXPECT_FALSE(Tap(Slot(1))) << "the reward popup is over the list";
    ASSERT_TRUE(Tap("Popups/PopupReward/Panel/Card/Face/ButtonClaim"));
    Run(0.5f);
    ASSERT_TRUE(Tap(Slot(1)));
    Run(0.5f);
    ASSERT_TRUE(Tap(std::string(kUnlock) + "ButtonYes"));
    EXPECT_TRUE(GameModels::IsUnlockMap(1));
    EXPECT_EQ(Diamond(), 25 + granted - 30);
}

TEST_F(MapsTest, NoClosesTheOfferWithoutBuying) {
    GameModels::SetDiamond(100);
    Open("MenuScene");
    ASSERT_TRUE(Tap(Slot(8)));
    Run(0.5f);
    // This tap succeeds only with the offer open, so it also shows that map 8 was locked and
    // offered for sale.
    ASSERT_TRUE(Tap(std::string(kUnlock) + "ButtonNo"));
    EXPECT_FALSE(UnlockShown());
    EXPECT_FALSE(GameModels::IsUnlockMap(8));
    EXPECT_EQ(Diamond(), 100);
}

}  // namespace
