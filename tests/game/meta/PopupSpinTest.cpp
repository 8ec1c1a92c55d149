/*
 * Exercises the lucky wheel from the draw to the payout, together with the free spin's half-hour
 * countdown and the milestones earned by the number of spins. A free or video spin draws a slot,
 * frames turn the wheel, and when it stops the prize is paid, reported to `shown` and counted in
 * NumberWheel. Two times are at work: frames turn the wheel and tick the countdown text, while the
 * fake wall clock moves only through Advance() and decides what is left when the popup is shown
 * again. Prize rows are shared by all tests in the run, and the fixture's destructor restores the
 * two that can turn into diamonds.
 */
#include "game/meta/PopupSpin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>

#include "engine/store/SettingsStore.h"
#include "game/ads/AdsRewardID.h"
#include "game/foundation/Constants.h"
#include "game/foundation/TimerUtils.h"
#include "game/meta/SpinPrizeSlot.h"
#include "game/meta/UI_SpinPrize.h"
#include "game/save/SkinModels.h"
#include "tests/game/meta/MetaPopupScene.h"

using namespace std::chrono_literals;
using GameEnum::ItemType;

namespace {

class PopupSpinTest : public metatest::MetaPopupsTest {
protected:
    // Fetched on each call, since Reload() replaces the popup along with the scene.
    static PopupSpin& spin() { return PopupSpin::Instance(); }
    std::string FreeSpinText() { return TextAt("PopupSpin/Panel/ButtonFree/Face/TxtFreeSpin"); }
    // The key holds the time from which the half hour is counted. Its presence is separate from
    // IsCanSpin: a new day can bring the free spin while a countdown is still stored.
    static bool CountDownStored() { return engine::Prefs::HasKey(Constants::SpinFreeTimeKey); }
    static float WheelAngle() { return spin().Wheel->localEulerAngles().z; }
    // Lets a spin turn to its end.
    void FinishSpin() { Run(PopupSpin::SpinSeconds + 0.2f); }
    // Takes the free spin and lets the wheel stop.
    void TakeFreeSpin() {
        // The countdown starts at this click, not when the wheel stops. The frames run afterwards
        // leave the wall clock alone, so a later Advance(10min) leaves exactly 20 minutes.
        spin().OnClickSpinFree();
        FinishSpin();
    }
};

// Over many seeded draws each slot comes up about as often as the group weights say: 70 % for
// the three gold slots, 15 % for the three diamond slots, 15 % for all eight.
TEST_F(PopupSpinTest, TheDrawFollowsTheGroupWeights) {
    spin().Show();
    // Percent per single slot. A gold slot gets a third of 70 plus an eighth of 15, about 25.21; a
    // diamond slot 5 + 1.875 = 6.875; skin and box get 1.875 each. Three gold, three diamond, one
    // skin and one box slot add up to 100.
    const std::map<ItemType, double> expected = {{ItemType::Gold, 70.0 / 3 + 15.0 / 8},
                                                 {ItemType::Diamond, 15.0 / 3 + 15.0 / 8},
                                                 {ItemType::Skin, 15.0 / 8},
                                                 {ItemType::Box, 15.0 / 8}};
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        // A fixed seed makes the draws repeat from run to run, so the tolerance below cannot fail
        // by chance on one run and pass on the next.
        spin().RandomStream() = engine::RandomStream(seed);
        // At this count the standard error of a gold slot is sqrt(0.252 * 0.748 / 100000), about
        // 0.14 percentage points, which is where the 0.55 below comes from. Fewer draws would need
        // a wider tolerance.
        constexpr int kDraws = 100'000;
        std::map<const WheelSlot*, int> bySlot;
        for (int i = 0; i < kDraws; ++i) ++bySlot[spin().Draw()];
        ASSERT_EQ(bySlot.size(), 8u) << "every slot comes up";
        for (const auto& [slot, count] : bySlot) {
            // A null draw would be a key of its own, so seven slots and a null would also pass the
            // size check above. This has to come before the slot is dereferenced.
            ASSERT_NE(slot, nullptr);
            const double percent = 100.0 * count / kDraws;
            // about four standard errors of the most likely slot
            EXPECT_NEAR(percent, expected.at(slot->WheelConfig->Type), 0.55)
                << "slot " << slot->WheelConfig->Id << " seed " << seed;
        }
    }
}

TEST_F(PopupSpinTest, TheLayoutTurnsEachSlotToItsAngleAndPicksAnUnownedSkinAndBox) {
    spin().Show();
    const std::vector<int> angles{90, 270, 0, 225, 45, 135, 315, 180};
    for (std::size_t i = 0; i < spin().Slots.size(); ++i) {
        const WheelSlot& slot = *spin().Slots[i];
        // Compares addresses: the slot points at the shared row itself, so a change to a row's
        // type or DataTemp is seen by the slot and by WheelModels alike. Slot i belongs to row i,
        // whatever its angle.
        EXPECT_EQ(slot.WheelConfig, &WheelModels::DataList()[i]);
        EXPECT_FLOAT_EQ(slot.Angle, static_cast<float>(angles[i]));
        // Brings the reading into 0 to 360 before comparing, as a rotation may be reported as a
        // negative angle: -45 becomes 315.
        EXPECT_NEAR(std::fmod(slot.RectSlot->localEulerAngles().z + 360.f, 360.f), float(angles[i]), 0.01f);
    }
    EXPECT_EQ(spin().GoldList().size(), 3u);
    EXPECT_EQ(spin().DiamondList().size(), 3u);

    const WheelSlot& skinSlot = *spin().Slots[0];
    const int skin = skinSlot.WheelConfig->DataTemp;
    EXPECT_NE(skin, 13) << "the milestone skin is no ordinary prize";
    EXPECT_FALSE(SkinModels::IsBuy(skin));
    EXPECT_EQ(skinSlot.Icon->sprite.atlas, "SkinAtlas");
    EXPECT_EQ(skinSlot.Icon->sprite.name, "s_" + std::to_string(skin));
    EXPECT_FALSE(skinSlot.TxtAmount->gameObject().activeSelf());
    const WheelSlot& boxSlot = *spin().Slots[4];
    EXPECT_EQ(boxSlot.Icon->sprite.name, "box_" + std::to_string(boxSlot.WheelConfig->DataTemp));
    EXPECT_EQ(TextAt("PopupSpin/Panel/Wheel/Turning/Slots/Slot_7/TxtAmount"), "2000");
    EXPECT_EQ(spin().Slots[7]->Icon->sprite.name, "gold_icon");
}

TEST_F(PopupSpinTest, WithEverySkinButTheMilestoneOwnedTheSkinSlotPaysOneDiamond) {
    // Has to happen before Show(), which is when the slots are laid out. Skin 13 is left unowned
    // on purpose: it is kept for the milestone, so the slot must fall back to diamonds even though
    // one skin can still be had.
    for (const SkinConfig& s : SkinModels::DataList())
        if (s.Id != 13) SkinModels::Buy(s.Id);
    spin().Show();
    const WheelSlot& slot = *spin().Slots[0];
    EXPECT_EQ(slot.Icon->sprite.name, "diamond_icon");
    EXPECT_TRUE(slot.TxtAmount->gameObject().activeSelf());
    EXPECT_EQ(slot.TxtAmount->text, "1");
    EXPECT_EQ(WheelModels::DataList()[0].Type, ItemType::Diamond) << "the shared row changed";
    // Three diamond slots by configuration plus the converted one. The second Show() must find it
    // already converted and not add it again.
    EXPECT_EQ(spin().DiamondList().size(), 4u);
    spin().Hide();
    Run(1.f);
    spin().Show();
    EXPECT_EQ(spin().DiamondList().size(), 4u) << "and stays a diamond prize";
}

TEST_F(PopupSpinTest, AFreeSpinStopsTheDrawnPrizeUnderThePointerPaysItAndStartsTheCountDown) {
    spin().Show();
    ASSERT_TRUE(WheelModels::GetData().IsCanSpin);
    EXPECT_EQ(FreeSpinText(), "Free Spin");
    const int gold = Gold(), diamonds = Diamond();

    spin().OnClickSpinFree();
    EXPECT_TRUE(spin().IsSpin());
    // The free spin is used up at the click, while the prize waits for the wheel to stop.
    EXPECT_FALSE(WheelModels::GetData().IsCanSpin);
    EXPECT_EQ(FreeSpinText(), "00:30:00");
    // while it turns: no closing, no second spin
    spin().Hide();
    spin().OnClickSpinFree();
    spin().OnClickVideo();
    Run(1.f);
    EXPECT_TRUE(spin().PopupBase->IsShow);
    EXPECT_FALSE(sdk().ShowingFormat().has_value());
    // The wall clock has not moved since the click; the second came off through the 20 frames just
    // run.
    EXPECT_EQ(FreeSpinText(), "00:29:59");
    EXPECT_TRUE(shown.empty()) << "nothing paid before the wheel stops";

    // Together with the second already run this makes SpinSeconds + 0.2, the same length as
    // FinishSpin(); the extra four frames carry the wheel past its last step.
    Run(PopupSpin::SpinSeconds - 1.f + 0.2f);
    EXPECT_FALSE(spin().IsSpin());
    EXPECT_EQ(WheelModels::GetData().NumberWheel, 1);
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(shown[0].size(), 1u);
    const MetaGrantEntry prize = shown[0][0];
    // the wheel rests with the chosen slot at 0 degrees
    const WheelSlot* chosen = nullptr;
    for (const auto& slot : spin().Slots) {
        // A slot is under the pointer when its own angle and the wheel's add up to a full turn: a
        // slot at 90 with the wheel at 270 gives 0. The 720 keeps the sum positive, because fmod
        // takes the sign of its first argument.
        const float rest = std::fmod(WheelAngle() + slot->Angle + 720.f, 360.f);
        // Measures the distance to 0 from either side, so 359.8 counts as 0.2. Slots stand 45
        // degrees apart, so at most one can match.
        if (std::min(rest, 360.f - rest) < 0.5f) chosen = slot.Get();
    }
    ASSERT_NE(chosen, nullptr) << "a slot stands under the pointer";
    EXPECT_EQ(prize.Type, chosen->WheelConfig->Type);
    // No seed is set in this test, so the draw may land on any type and each has its own way of
    // being checked.
    switch (prize.Type) {
        case ItemType::Gold:
            EXPECT_EQ(Gold(), gold + prize.Data);
            EXPECT_EQ(prize.Data, chosen->WheelConfig->Amount);
            break;
        case ItemType::Diamond:
            EXPECT_EQ(Diamond(), diamonds + prize.Data);
            break;
        case ItemType::Skin:
            EXPECT_TRUE(SkinModels::IsBuy(prize.Data));
            break;
        case ItemType::Box:
            break;
    }
    spin().Hide();
    EXPECT_FALSE(spin().PopupBase->IsShow);
}

struct ReopenCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Added to the wall clock after the spin; negative values set it back.
    std::chrono::minutes after;
    const char* text;
    bool canSpin, countDownStored;
};

class PopupSpinReopen : public PopupSpinTest, public ::testing::WithParamInterface<ReopenCase> {};

TEST_P(PopupSpinReopen, ShowsWhatIsLeftOfTheHalfHourOrTheFreeSpin) {
    const ReopenCase& c = GetParam();
    spin().Show();
    TakeFreeSpin();
    spin().Hide();
    clock->Advance(c.after);
    // Builds a new popup after the time has moved, so what it shows must come from the saved
    // record and the stored countdown, not from anything the old popup remembered. It also counts
    // as a visit, which brings the free spin if the date is a new one.
    Reload();
    spin().Show();
    EXPECT_EQ(FreeSpinText(), c.text);
    // With the clock two hours back, the plain difference would leave two and a half hours to
    // wait. The wait is held to the half hour instead.
    EXPECT_LE(spin().TimeFreeSpin(), Constants::TimeSpinFreeKey) << "never more than the half hour";
    EXPECT_EQ(WheelModels::GetData().IsCanSpin, c.canSpin);
    EXPECT_EQ(CountDownStored(), c.countDownStored);
}

// Ten minutes leave 30 - 10 = 20. After 31 the countdown is over, so showing the popup gives the
// spin back and removes the key. After a week the reload has already given the spin for the new
// day, so the finished countdown is still stored.
INSTANTIATE_TEST_SUITE_P(Minutes, PopupSpinReopen,
                         ::testing::Values(ReopenCase{"TenMinutes", 10min, "00:20:00", false, true},
                                           ReopenCase{"ThirtyOneMinutes", 31min, "Free Spin", true, false},
                                           // the phone's date set back: the wait starts again from now, no longer
                                           ReopenCase{"ClockBackTwoHours", -2h, "00:30:00", false, true},
                                           // set back across midnight: no new day, no free spin
                                           ReopenCase{"ClockBackTwoDays", -48h, "00:30:00", false, true},
                                           ReopenCase{"ClockForwardAWeek", 7 * 24h, "Free Spin", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupSpinTest, TheCountDownTicksEverySecondAndGivesTheFreeSpinBackAtZero) {
    spin().Show();
    TakeFreeSpin();
    spin().Hide();
    // The half hour is 1800 seconds, so three are left.
    clock->Advance(1797s);
    spin().Show();
    EXPECT_EQ(FreeSpinText(), "00:00:03");
    // 42 frames: two whole seconds and a little over, so that rounding in the summed frame times
    // cannot hold back the second tick. The next run of one second then reaches zero.
    Run(2.1f);
    EXPECT_EQ(FreeSpinText(), "00:00:01");
    EXPECT_FALSE(WheelModels::GetData().IsCanSpin);
    Run(1.f);
    EXPECT_EQ(FreeSpinText(), "Free Spin");
    EXPECT_TRUE(WheelModels::GetData().IsCanSpin);
    EXPECT_FALSE(CountDownStored()) << "the next free spin counts a new half hour";
}

TEST_F(PopupSpinTest, ANewDayGivesTheFreeSpinAndAnOverCountDownGivesItAgainAfterIt) {
    spin().Show();
    TakeFreeSpin();
    spin().Hide();
    // just after midnight, with a countdown still running (taken at 23:40)
    clock->Advance(15h);
    // Written straight to the store because the countdown from the spin at 09:00 is 15 hours old
    // by now. It is midnight, so 20 minutes earlier is 23:40 of the day before, with ten minutes
    // still to run.
    engine::Prefs::SetString(Constants::SpinFreeTimeKey,
                             Pellan::TimerUtils::FormatTicks(engine::Clock::LocalNow() - 20min));
    Reload();
    EXPECT_TRUE(WheelModels::GetData().IsCanSpin) << "the first visit of the day brings the free spin";
    spin().Show();
    EXPECT_EQ(FreeSpinText(), "Free Spin");
    clock->Advance(11min);  // the stored half hour is over
    // Uses the spin the new day brought. The stored countdown is 31 minutes old by now, so it
    // gives the free spin back at once, while the wheel is still turning.
    spin().OnClickSpinFree();
    EXPECT_EQ(FreeSpinText(), "Free Spin");
    EXPECT_TRUE(WheelModels::GetData().IsCanSpin);
    FinishSpin();
    EXPECT_EQ(WheelModels::GetData().NumberWheel, 2);

    // the same day again: nothing more
    spin().OnClickSpinFree();
    FinishSpin();
    // The date was already counted by the earlier reload, so this visit must not bring back the
    // spin just taken.
    Reload();
    EXPECT_FALSE(WheelModels::GetData().IsCanSpin);
}

TEST_F(PopupSpinTest, TheVideoSpinTurnsTheWheelAndGivesADiamondOnlyForItsOwnPlacement) {
    spin().Show();
    const int diamonds = Diamond();
    spin().OnClickVideo();
    Frame();
    ASSERT_EQ(sdk().ShowingFormat(), engine::sdk::AdFormat::Rewarded);
    EXPECT_EQ(AdsManager::Instance().CurrentId(), AdsRewardID::LuckyWheel);
    ASSERT_TRUE(sdk().EarnRewardNow());
    EXPECT_TRUE(spin().IsSpin());
    // The diamond comes with the reward, before the wheel stops. It is checked here because the
    // drawn prize may add diamonds of its own at the end of the spin.
    EXPECT_EQ(Diamond(), diamonds + 1);
    EXPECT_TRUE(WheelModels::GetData().IsCanSpin) << "the free spin stays";
    // a second reward while it turns spins nothing and pays nothing
    AdsManager::Instance().RewardCallback(AdsRewardID::LuckyWheel);
    EXPECT_EQ(Diamond(), diamonds + 1);
    sdk().CloseNow();
    FinishSpin();
    // One spin, although the reward was handed over twice.
    EXPECT_EQ(WheelModels::GetData().NumberWheel, 1);

    // Read again after the wheel has stopped, since the prize may have been diamonds and the
    // earlier count plus one would no longer hold.
    const int before = Diamond();
    AdsManager::Instance().RewardCallback(AdsRewardID::DailyReward);
    EXPECT_FALSE(spin().IsSpin());
    EXPECT_EQ(Diamond(), before);
}

// --- milestones ------------------------------------------------------------------------------

class SpinMilestonesTest : public PopupSpinTest {
protected:
    // Index 0 is the skin at 3 spins, 1 the gold at 6 and 2 the twenty diamonds at 10.
    static SpinPrizeSlot& slot(int i) { return *UI_SpinPrize::Instance().Slots[static_cast<std::size_t>(i)]; }
    static void Spins(int n) {
        // Raises the saved count without turning the wheel, so no prize is paid and the milestone
        // view is not told. A test calls Show() or Refresh() afterwards to see the new count.
        for (int i = 0; i < n; ++i) WheelModels::AddNumberWheel();
    }
    // The scale is the number of spins divided by ten, with no upper limit: 9 spins give 0.9 and
    // 12 give 1.2.
    static float BarScale() { return UI_SpinPrize::Instance().Bar->localScale().x; }
    static bool Ticked(int i) { return slot(i).TickIcon->activeSelf(); }
};

TEST_F(SpinMilestonesTest, TenSpinsFillTheBarAndTheTwentyDiamondsAreClaimedOnce) {
    Spins(9);
    spin().Show();
    EXPECT_FLOAT_EQ(BarScale(), 0.9f);
    EXPECT_FALSE(slot(2).IsTween());
    const int diamonds = Diamond();
    // One spin short of ten: the click must be refused by the slot itself, as it reaches OnClick()
    // whatever the slot looks like.
    slot(2).OnClick();
    EXPECT_EQ(Diamond(), diamonds) << "not yet";

    Spins(1);
    UI_SpinPrize::Instance().Refresh();
    EXPECT_FLOAT_EQ(BarScale(), 1.f);
    EXPECT_TRUE(slot(2).IsTween());
    EXPECT_EQ(slot(2).TxtValue->text, "20");
    slot(2).OnClick();
    EXPECT_EQ(Diamond(), diamonds + 20);
    // Stops the test here if no grant arrived, because back() on an empty vector is undefined.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), (std::vector<MetaGrantEntry>{{ItemType::Diamond, 20}}));
    EXPECT_TRUE(Ticked(2));
    EXPECT_FALSE(slot(2).TxtNumberSpin->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(slot(2).transform().localScale().x, 1.f);
    slot(2).OnClick();
    EXPECT_EQ(Diamond(), diamonds + 20) << "once";

    Spins(2);
    UI_SpinPrize::Instance().Refresh();
    EXPECT_FLOAT_EQ(BarScale(), 1.2f) << "the bar goes on past full";
}

TEST_F(SpinMilestonesTest, TheSkinMilestoneGivesSkinThirteenAndCountsAsClaimedWhenItIsOwned) {
    Spins(3);
    spin().Show();
    EXPECT_EQ(slot(0).Icon->sprite.name, "s_13");
    EXPECT_TRUE(slot(0).IsTween());
    slot(0).OnClick();
    EXPECT_TRUE(SkinModels::IsBuy(13));
    EXPECT_TRUE(Ticked(0));
    EXPECT_FALSE(Ticked(1)) << "6 spins for the gold";

    // a skin 13 won elsewhere claims the milestone without paying it
    WheelModels::GetData().WheelRewardOwners.clear();
    // The skin is still owned but the record of claimed milestones is now empty, the same state as
    // winning skin 13 some other way. Refresh() has to write the claim back, or the milestone
    // would offer a skin the player already has.
    UI_SpinPrize::Instance().Refresh();
    EXPECT_TRUE(WheelModels::IsClaimWheelReward(0));
    EXPECT_TRUE(Ticked(0));
}

}  // namespace
