/*
 * Plays the seven-day reward program through its popup and reads the result back from the wallet,
 * the saved day index, the look of the slots and the grants collected in `shown`. Days open in two
 * ways: by the date check behind the home button, or by a rewarded video for the day after the
 * last opened one. Claiming that last day is what puts the next day's video on offer. The fixture
 * has already loaded the scene once, so day 1 is open when a test body starts, and later dates
 * come from advancing the fake clock before a press or a reload.
 */
#include "game/meta/PopupDailyReward.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/ui/PointerEventData.h"
#include "game/ads/AdsRewardID.h"
#include "game/meta/UI_ButtonDailyReward.h"
#include "game/save/DailyRewardModels.h"
#include "tests/game/meta/MetaPopupScene.h"

using namespace std::chrono_literals;
using GameEnum::ItemType;

namespace {

class PopupDailyRewardTest : public metatest::MetaPopupsTest {
protected:
    // Looked up on each call because Reload() builds the popup anew; a reference kept across it
    // would still mean the earlier scene's popup.
    static PopupDailyReward& daily() { return PopupDailyReward::Instance(); }
    // Days count from 1 and Slots from 0, so day 7 is Slots[6]. Day 0 must not be passed: -1 cast
    // to size_t becomes a huge index.
    static DailyRewardSlot& slot(int day) { return *daily().Slots[static_cast<std::size_t>(day - 1)]; }
    static void Press(int day) { slot(day).OnPointerDown(engine::PointerEventData{}); }
    // The home button: the day check, then the popup.
    static void PressHomeButton() {
        engine::GameObject::Create("ButtonDailyReward").AddComponent<UI_ButtonDailyReward>().OnClick();
    }
    static std::vector<int> Claimable() {
        std::vector<int> days;
        for (int d = 1; d <= 7; ++d)
            if (DailyRewardModels::IsCanClaim(d)) days.push_back(d);
        return days;
    }
    std::string Path(int day, const char* child) {
        return "PopupDailyReward/Panel/Days/Day_" + std::to_string(day) + child;
    }
    bool WatchOffered(int day) { return Shown(Path(day, "/ButtonWatchAds")); }
    // Days 1 to `last` opened and claimed.
    static void ClaimedUpTo(int last) {
        // Goes straight to the model, past the slots, so these claims add nothing to `shown`. The
        // day seven test counts on that when it expects exactly one grant after its press.
        for (int d = 1; d <= last; ++d) {
            DailyRewardModels::NextDay();
            DailyRewardModels::Claim(d);
        }
    }
};

TEST_F(PopupDailyRewardTest, TheFirstStartOpensDayOneAndAClaimedDayOffersTheNextForAVideo) {
    daily().Show();
    EXPECT_EQ(Claimable(), std::vector<int>{1});
    EXPECT_TRUE(slot(1).IsPulsing());
    EXPECT_TRUE(Shown(Path(1, "/Active")));
    EXPECT_EQ(slot(1).MainImage->sprite, slot(1).CurrentSprite);
    for (int d = 2; d <= 7; ++d) {
        EXPECT_FALSE(WatchOffered(d)) << d;
        EXPECT_EQ(slot(d).MainImage->sprite, slot(d).LockSprite) << d;
        EXPECT_FALSE(slot(d).IsPulsing()) << d;
    }
    EXPECT_EQ(TextAt(Path(1, "/TxtDay")), "Day1");
    EXPECT_EQ(TextAt(Path(6, "/GoldPanel/Txt")), "9,000");
    EXPECT_FALSE(Shown(Path(1, "/DiamondPanel")));

    const int gold = Gold();
    Press(2);
    EXPECT_EQ(Gold(), gold) << "a locked day";
    Press(1);
    EXPECT_EQ(Gold(), gold + 500);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (std::vector<MetaGrantEntry>{{ItemType::Gold, 500}}));
    EXPECT_TRUE(Shown(Path(1, "/ClaimPanel")));
    EXPECT_EQ(slot(1).MainImage->sprite, slot(1).ClaimSprite);
    EXPECT_FALSE(slot(1).IsPulsing());
    // The pulse works on the scale, so ending it has to put the slot back to its full size rather
    // than leave it at whatever the last frame had.
    EXPECT_FLOAT_EQ(slot(1).transform().localScale().x, 1.f);
    EXPECT_TRUE(WatchOffered(2));
    EXPECT_TRUE(slot(2).IsWatchPulsing());
    EXPECT_FALSE(WatchOffered(3));
    Press(1);
    EXPECT_EQ(Gold(), gold + 500) << "claimed once";
}

TEST_F(PopupDailyRewardTest, TheVideoOnDayTwoOpensAndClaimsItOnceAndOffersDayThree) {
    daily().Show();
    Press(1);
    // Read after day 1 is claimed, so the 1000 expected below is day 2's gold alone.
    const int gold = Gold();
    slot(2).OnClickWatch();
    Frame();
    ASSERT_EQ(sdk().ShowingFormat(), engine::sdk::AdFormat::Rewarded);
    EXPECT_EQ(AdsManager::Instance().CurrentId(), AdsRewardID::DailyReward);
    ASSERT_TRUE(sdk().EarnRewardNow());
    EXPECT_EQ(Gold(), gold + 1000);
    // The index went from 1 to 2 on the reward itself, with the date unchanged and the video not
    // yet closed.
    EXPECT_EQ(DailyRewardModels::GetData().DayIndex, 2);
    EXPECT_TRUE(DailyRewardModels::IsClaimed(2));
    EXPECT_TRUE(WatchOffered(3));
    EXPECT_FALSE(WatchOffered(2));

    // the same reward handed over again, or another placement's: no day opens, nothing paid
    AdsManager::Instance().RewardCallback(AdsRewardID::DailyReward);
    // Both placements report through the same callback, so the id has to keep a wheel reward away
    // from the daily program. Day 3's video is on offer at this point, and a reward taken for it
    // would move the index to 3.
    AdsManager::Instance().RewardCallback(AdsRewardID::LuckyWheel);
    EXPECT_EQ(Gold(), gold + 1000);
    EXPECT_EQ(DailyRewardModels::GetData().DayIndex, 2);
}

TEST_F(PopupDailyRewardTest, DaysAwayOpenOneDayAndOpenedDaysStayClaimable) {
    // day 1 left unclaimed; three days away, then two visits the same day
    clock->Advance(3 * 24h);
    // The first press finds a later date and opens day 2, one day for the three that passed. The
    // second finds the date already counted and opens nothing.
    PressHomeButton();
    PressHomeButton();
    EXPECT_EQ(Claimable(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(slot(1).IsPulsing());
    EXPECT_TRUE(slot(2).IsPulsing());
    EXPECT_FALSE(WatchOffered(3)) << "day 2 is not claimed";
    Press(2);
    EXPECT_EQ(Claimable(), std::vector<int>{1});
    EXPECT_TRUE(WatchOffered(3)) << "the day after the last opened one, its day before claimed";
}

TEST_F(PopupDailyRewardTest, TheClockSetBackOpensNothingUntilTheDatePassesTheMarkAgain) {
    // the first visit (day 1 opened) was this morning
    clock->Advance(-5 * 24h);
    PressHomeButton();
    clock->Advance(2 * 24h);
    Reload();
    EXPECT_EQ(DailyRewardModels::GetData().DayIndex, 1);
    // forward a year and back to the real date: one day for the year, none for coming back
    clock->Advance(3 * 24h + 365 * 24h);
    // The clock went from 11 March back to the 6th, then to the 8th, and now stands at 11 March
    // 2027. That is the first date past the mark left by the first visit, so one day opens. The
    // next step lands on 12 March 2026, which is behind the new mark, and the index stays at 2.
    PressHomeButton();
    EXPECT_EQ(DailyRewardModels::GetData().DayIndex, 2);
    clock->Advance(-365 * 24h + 24h);
    PressHomeButton();
    Reload();
    EXPECT_EQ(DailyRewardModels::GetData().DayIndex, 2);
}

TEST_F(PopupDailyRewardTest, DaySevenPaysGoldAndDiamondsInOneGrantAndEndsTheProgram) {
    ClaimedUpTo(6);
    DailyRewardModels::NextDay();
    daily().Show();
    EXPECT_EQ(TextAt(Path(7, "/TxtDay")), "Day7");
    EXPECT_EQ(TextAt(Path(7, "/GoldPanel/Txt")), "10,000");
    EXPECT_EQ(TextAt(Path(7, "/DiamondPanel/Txt")), "5");
    EXPECT_TRUE(Shown(Path(7, "/DiamondPanel")));
    const int gold = Gold(), diamonds = Diamond();
    Press(7);
    EXPECT_EQ(Gold(), gold + 10'000);
    EXPECT_EQ(Diamond(), diamonds + 5);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (std::vector<MetaGrantEntry>{{ItemType::Gold, 10'000}, {ItemType::Diamond, 5}}));

    // later days: the check runs, nothing opens, no video offered
    for (int i = 0; i < 3; ++i) {
        // Each round is a new date to the check, so an index that did not stop at 7 would read 10
        // after the loop.
        clock->Advance(24h);
        PressHomeButton();
    }
    EXPECT_TRUE(Claimable().empty());
    EXPECT_EQ(DailyRewardModels::GetData().DayIndex, 7);
    for (int d = 1; d <= 7; ++d) EXPECT_FALSE(WatchOffered(d)) << d;
    daily().Hide();
    EXPECT_FALSE(daily().PopupBase->IsShow);
}

}  // namespace
