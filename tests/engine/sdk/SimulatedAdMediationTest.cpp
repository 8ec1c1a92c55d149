/*
 * Steps the simulated ad mediation through its life by hand and checks the exact order of its
 * events. The usual path is Initialize, Load, Show and close, with Advance moving the timers in
 * between; CompleteLoad, FailLoad, EarnRewardNow and CloseNow settle a step at once. Show delivers
 * no advertisement events itself: they come with the next Advance, so Advance(0) after it stands
 * for the next frame. A Recorder turns the events into lines, and its Take empties them, so a
 * comparison covers only what came since the last one.
 */
#include "engine/sdk/SimulatedAdMediation.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::sdk::AdError;
using engine::sdk::AdFormat;
using engine::sdk::AdFormatName;
using engine::sdk::AdRevenue;
using engine::sdk::AdReward;
using engine::sdk::AdViewPosition;
using engine::sdk::SimulatedAdMediation;
using engine::sdk::SimulatedAdMediationSettings;

// Records every event of every format as one line, in the order delivered.
struct Recorder {
    std::vector<std::string> Lines;
    std::vector<AdRevenue> Revenues;

    // The callbacks capture this, so a Recorder has to stay at its address, neither copied nor
    // moved, for as long as the SDK can raise events.
    explicit Recorder(SimulatedAdMediation& sdk) {
        sdk.InitializedCallback += [this] { Lines.push_back("initialized"); };
        sdk.RewardEarnedCallback += [this](const std::string& unit, const AdReward& reward) {
            Lines.push_back("reward " + unit + " " + reward.Label + " " + std::to_string(reward.Amount));
        };
        for (AdFormat format :
             {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen, AdFormat::Banner, AdFormat::MRec}) {
            // Local to the loop body, so each callback below captures its own copy; a reference
            // would dangle after the round.
            const std::string name = AdFormatName(format);
            auto& events = sdk.Events(format);
            events.LoadedCallback += [this, name](const std::string& u) { Lines.push_back(name + " loaded " + u); };
            events.LoadFailedCallback += [this, name](const std::string& u, const AdError& e) {
                Lines.push_back(name + " load failed " + u + " " + std::to_string(e.Code));
            };
            events.DisplayedCallback +=
                [this, name](const std::string& u) { Lines.push_back(name + " displayed " + u); };
            events.DisplayFailedCallback += [this, name](const std::string& u, const AdError& e) {
                Lines.push_back(name + " display failed " + u + " " + std::to_string(e.Code));
            };
            events.HiddenCallback += [this, name](const std::string& u) { Lines.push_back(name + " hidden " + u); };
            // Revenue is kept twice: the line fixes its place among the other events, and the
            // whole record serves the checks of value, network and placement.
            events.RevenuePaidCallback += [this, name](const AdRevenue& r) {
                Lines.push_back(name + " revenue " + r.Unit);
                Revenues.push_back(r);
            };
        }
    }

    // Empties Lines only. Revenues keeps growing, so its indices count from the start of the test.
    std::vector<std::string> Take() { return std::exchange(Lines, {}); }
};

// Fixes the timings the tests count on, in seconds: initialising ends at 0.5, a load takes 2, a
// video pays at 8 and closes at 10. The default fill rate of 1 lets every load succeed, so chance
// plays a part only where a test asks for it.
SimulatedAdMediationSettings Settings(float fillRate = 1.0f) {
    SimulatedAdMediationSettings s;
    s.InitDelay = 0.5;
    s.LoadDelay = 2.0;
    s.FillRate = fillRate;
    s.ShowDuration = 10.0;
    s.RewardAfter = 8.0;
    s.Revenue = 0.25;
    s.Network = "NetA";
    return s;
}

class SimulatedAdMediationTest : public ::testing::Test {
protected:
    // Advances by exactly InitDelay, then drops the "initialized" line so that a test starts with
    // an empty record.
    void Initialize() {
        sdk.SetSdkKey("key");
        sdk.Initialize();
        sdk.Advance(0.5);
        ASSERT_TRUE(sdk.IsInitialized());
        rec.Take();
    }
    // Loads `unit` of `format` and lets the load finish.
    void LoadReady(AdFormat format, const std::string& unit) {
        sdk.Load(format, unit);
        // Ends the load without Advance, so no time passes for anything else that is under way.
        ASSERT_TRUE(sdk.CompleteLoad(format));
        ASSERT_TRUE(sdk.IsReady(format, unit));
        rec.Take();
    }

    // rec subscribes to sdk in its constructor, so sdk has to be declared first.
    SimulatedAdMediation sdk{Settings()};
    Recorder rec{sdk};
};

TEST_F(SimulatedAdMediationTest, InitialisesAfterItsDelayAndRefusesEarlierLoads) {
    sdk.SetSdkKey("key");
    sdk.Initialize();
    // Comes before the 0.5 seconds are over, so it is refused with code -1 and not kept for later.
    sdk.Load(AdFormat::Interstitial, "inter");
    sdk.Advance(0.4);
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"INTER load failed inter -1"}));
    // The two steps add up to exactly 0.5: the delay is over when the time reaches it, not only
    // once it is passed.
    sdk.Advance(0.1);
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"initialized"}));
    sdk.Initialize();  // asked again: it says so again, at once
    sdk.Advance(0.0);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"initialized"}));
    EXPECT_EQ(sdk.SdkKey(), "key");
}

TEST_F(SimulatedAdMediationTest, LoadCompletesAfterTheDelayAndOnlyThen) {
    Initialize();
    sdk.Load(AdFormat::Rewarded, "rv");
    sdk.Advance(1.9);
    EXPECT_FALSE(sdk.IsReady(AdFormat::Rewarded, "rv"));
    EXPECT_TRUE(rec.Take().empty());
    // If this restarted the delay, the load would finish at 3.9 seconds and the next step, which
    // reaches 2.0, would find nothing ready.
    sdk.Load(AdFormat::Rewarded, "rv");  // already under way: does not restart the delay
    sdk.Advance(0.1);
    EXPECT_TRUE(sdk.IsReady(AdFormat::Rewarded, "rv"));
    // Readiness belongs to a format and a unit together: another unit of the format is not ready,
    // nor is the same unit name under another format.
    EXPECT_FALSE(sdk.IsReady(AdFormat::Rewarded, "other"));
    EXPECT_FALSE(sdk.IsReady(AdFormat::Interstitial, "rv"));
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"REWARDED loaded rv"}));
}

// Each call of outcomes plays 200 loads with one seed and returns the number filled and a pattern
// of L and F. The number checks the rate. The pattern checks the replay: equal seeds have to give
// equal patterns, and seeds 7 and 8 different ones.
TEST(SimulatedAdMediationFill, FillRateDecidesLoadsAndASeedReplaysThem) {
    auto outcomes = [](float fillRate, std::uint64_t seed) {
        SimulatedAdMediationSettings s = Settings(fillRate);
        s.Seed = seed;
        SimulatedAdMediation sdk(s);
        int filled = 0;
        std::string pattern;
        sdk.Events(AdFormat::Interstitial).LoadedCallback += [&](const std::string&) {
            ++filled;
            pattern += 'L';
        };
        sdk.Events(AdFormat::Interstitial).LoadFailedCallback += [&](const std::string&, const AdError& e) {
            EXPECT_EQ(e.Code, SimulatedAdMediation::NoFillCode);
            pattern += 'F';
        };
        sdk.Initialize();
        // One second is past the InitDelay of 0.5, so the loads below are not refused for coming
        // too early.
        sdk.Advance(1.0);
        for (int i = 0; i < 200; ++i) {
            sdk.Load(AdFormat::Interstitial, "inter");
            sdk.Advance(2.0);
            // A filled load is shown and closed to use the advertisement up, so that the next
            // round starts with nothing loaded.
            if (sdk.IsReady(AdFormat::Interstitial, "inter")) {
                sdk.Show(AdFormat::Interstitial, "inter");
                sdk.CloseNow();
            }
        }
        return std::pair{filled, pattern};
    };
    EXPECT_EQ(outcomes(0.0f, 7).first, 0);
    EXPECT_EQ(outcomes(1.0f, 7).first, 200);
    const auto half = outcomes(0.5f, 7);
    // About 100 of 200 are expected at one half, with a standard deviation near 7, so 70 to 130
    // leaves more than four deviations on either side. The fixed seed makes the result the same on
    // each run.
    EXPECT_GT(half.first, 70);
    EXPECT_LT(half.first, 130);
    EXPECT_EQ(outcomes(0.5f, 7).second, half.second);
    EXPECT_NE(outcomes(0.5f, 8).second, half.second);
}

TEST_F(SimulatedAdMediationTest, ShowThatCannotHappenRaisesDisplayFailedOnTheNextFrame) {
    Initialize();
    sdk.Show(AdFormat::Interstitial, "inter", "level_end");
    EXPECT_TRUE(rec.Take().empty()) << "nothing is delivered from inside Show";
    sdk.Advance(0);
    // Code -24 answers a show with nothing loaded; -23, further down, answers one that comes while
    // another advertisement has the screen.
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"INTER display failed inter -24"}));

    // another one on screen
    LoadReady(AdFormat::Interstitial, "inter");
    LoadReady(AdFormat::AppOpen, "open");
    // This takes the screen within the call, before any Advance, so the show right after it is
    // already refused.
    sdk.Show(AdFormat::Interstitial, "inter");
    sdk.Show(AdFormat::AppOpen, "open");
    sdk.Advance(0);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"INTER displayed inter", "INTER revenue inter",
                                                    "APPOPEN display failed open -23"}));
    EXPECT_TRUE(sdk.IsReady(AdFormat::AppOpen, "open")) << "a refused show keeps the advertisement";
}

TEST_F(SimulatedAdMediationTest, RewardedVideoSendsItsEventsInTheOrderOfARealOne) {
    Initialize();
    LoadReady(AdFormat::Rewarded, "rv");
    sdk.Show(AdFormat::Rewarded, "rv", "revive");
    sdk.Advance(0);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"REWARDED displayed rv", "REWARDED revenue rv"}));
    EXPECT_FALSE(sdk.IsReady(AdFormat::Rewarded, "rv")) << "a shown advertisement is used up";
    EXPECT_EQ(sdk.ShowingFormat(), AdFormat::Rewarded);
    // Stops just short of the reward at 8 seconds. The next step goes to 10.0, past the reward and
    // up to the close, so both timers run out in one Advance and their order is put to the test.
    sdk.Advance(7.9);
    EXPECT_TRUE(rec.Take().empty());
    sdk.Advance(2.1);  // the reward and the close fall in the same frame: reward first
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"reward rv coins 1", "REWARDED hidden rv"}));
    EXPECT_FALSE(sdk.ShowingFormat());

    ASSERT_EQ(rec.Revenues.size(), 1u);
    const AdRevenue& r = rec.Revenues[0];
    EXPECT_EQ(r.Network, "NetA");
    EXPECT_EQ(r.Unit, "rv");
    EXPECT_EQ(r.Format, "REWARDED");
    // The third argument of Show comes back in the revenue record.
    EXPECT_EQ(r.Placement, "revive");
    EXPECT_DOUBLE_EQ(r.Value, 0.25);
}

TEST_F(SimulatedAdMediationTest, RewardAndCloseCanBeForced) {
    Initialize();
    LoadReady(AdFormat::Rewarded, "rv");
    sdk.Show(AdFormat::Rewarded, "rv");
    sdk.Advance(0);
    rec.Take();
    EXPECT_TRUE(sdk.EarnRewardNow());
    EXPECT_FALSE(sdk.EarnRewardNow()) << "one reward per video";
    EXPECT_TRUE(sdk.CloseNow());
    // No Advance has run since the last Take, so the forced reward and close are delivered inside
    // their own calls.
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"reward rv coins 1", "REWARDED hidden rv"}));
    EXPECT_FALSE(sdk.CloseNow());
    // Goes past both the 8 and the 10 seconds of the closed video, so a timer left running would
    // give itself away.
    sdk.Advance(20);
    EXPECT_TRUE(rec.Take().empty()) << "no second reward or close from the timer";

    // closed before the reward: a skipped video pays nothing
    LoadReady(AdFormat::Rewarded, "rv");
    sdk.Show(AdFormat::Rewarded, "rv");
    // Seven seconds before the reward would be due.
    sdk.Advance(1);
    rec.Take();
    EXPECT_TRUE(sdk.CloseNow());
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"REWARDED hidden rv"}));

    // an interstitial has no reward to force
    LoadReady(AdFormat::Interstitial, "inter");
    sdk.Show(AdFormat::Interstitial, "inter");
    sdk.Advance(0);
    EXPECT_FALSE(sdk.EarnRewardNow());
}

TEST_F(SimulatedAdMediationTest, ForcedLoadAndShowFailures) {
    Initialize();
    EXPECT_FALSE(sdk.FailLoad(AdFormat::Interstitial)) << "no load pending";
    sdk.Load(AdFormat::Interstitial, "inter");
    // Delivers the failure inside the call: the record is read next, without an Advance.
    EXPECT_TRUE(sdk.FailLoad(AdFormat::Interstitial));
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"INTER load failed inter 204"}));
    // Longer than the load delay of 2 seconds.
    sdk.Advance(5);
    EXPECT_TRUE(rec.Take().empty()) << "the failed load does not also finish on its timer";

    // The forced failure is spent on a show that would otherwise have succeeded. The first try
    // ends with -24 because nothing is loaded and leaves it armed; the second, with an
    // advertisement ready, meets it and ends with -2.
    sdk.FailNextShow(AdFormat::Interstitial);
    sdk.Show(AdFormat::Interstitial, "inter");  // not ready: fails on its own, the forced failure waits
    sdk.Advance(0);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"INTER display failed inter -24"}));
    LoadReady(AdFormat::Interstitial, "inter");
    sdk.Show(AdFormat::Interstitial, "inter");
    sdk.Advance(0);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"INTER display failed inter -2"}));
    // A forced display failure uses the advertisement up, unlike a show refused because another
    // one is on screen.
    EXPECT_FALSE(sdk.IsReady(AdFormat::Interstitial, "inter"));
    EXPECT_FALSE(sdk.ShowingFormat());

    LoadReady(AdFormat::Interstitial, "inter");
    sdk.Show(AdFormat::Interstitial, "inter");
    // One step of the full ShowDuration delivers the whole sequence in order. It also shows that
    // the forced failure applied to a single show.
    sdk.Advance(10);
    EXPECT_EQ(rec.Take(),
              (std::vector<std::string>{"INTER displayed inter", "INTER revenue inter", "INTER hidden inter"}));
}

TEST_F(SimulatedAdMediationTest, LoadingTheNextAdvertisementWhileOneShows) {
    Initialize();
    LoadReady(AdFormat::Interstitial, "inter");
    // Loads from inside a callback, so the SDK is entered again while it is still delivering
    // events and has to cope with that.
    sdk.Events(AdFormat::Interstitial).DisplayedCallback +=
        [this](const std::string& unit) { sdk.Load(AdFormat::Interstitial, unit); };
    sdk.Show(AdFormat::Interstitial, "inter");
    // Delivers the displayed event, whose handler starts the load. The following step of 2 seconds
    // finishes that load while the show, 10 seconds long, goes on.
    sdk.Advance(0);
    sdk.Advance(2);
    EXPECT_TRUE(sdk.IsReady(AdFormat::Interstitial, "inter"));
    EXPECT_EQ(sdk.ShowingFormat(), AdFormat::Interstitial);
}

TEST_F(SimulatedAdMediationTest, BannerPaysOneImpressionPerLoadOnceVisible) {
    Initialize();
    // Creating a view starts its load: there is no Load call here, yet both views have loaded
    // after 2 seconds.
    sdk.CreateAdView(AdFormat::Banner, "banner", AdViewPosition::BottomCenter);
    sdk.CreateAdView(AdFormat::MRec, "mrec", AdViewPosition::BottomCenter);
    sdk.ShowAdView(AdFormat::Banner, "banner");
    EXPECT_TRUE(sdk.IsAdViewVisible(AdFormat::Banner));
    EXPECT_FALSE(sdk.IsAdViewFilled(AdFormat::Banner)) << "a view shows nothing until its advertisement loaded";
    sdk.Advance(2);
    // Both views loaded but only the banner was shown, so it alone pays. The medium rectangle's
    // impression waits until it is first shown, further down.
    EXPECT_EQ(rec.Take(),
              (std::vector<std::string>{"BANNER loaded banner", "BANNER revenue banner", "MREC loaded mrec"}));
    EXPECT_TRUE(sdk.IsAdViewFilled(AdFormat::Banner));
    EXPECT_FALSE(sdk.IsAdViewVisible(AdFormat::MRec));
    EXPECT_FALSE(sdk.IsAdViewFilled(AdFormat::MRec));

    // Hiding and showing the banner again adds no revenue, since the impression of this load is
    // already paid. The next comparison would otherwise hold a second banner line.
    sdk.HideAdView(AdFormat::Banner, "banner");
    sdk.ShowAdView(AdFormat::Banner, "banner");
    sdk.ShowAdView(AdFormat::MRec, "mrec");
    sdk.Advance(0);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"MREC revenue mrec"}));
    ASSERT_EQ(rec.Revenues.size(), 2u);
    EXPECT_EQ(rec.Revenues[1].Format, "MREC");
    EXPECT_EQ(rec.Revenues[1].Placement, "");

    sdk.ShowAdView(AdFormat::Banner, "other");  // a unit without a view
    sdk.Show(AdFormat::Banner, "banner");       // views are not shown full screen
    sdk.Advance(0);
    // Only the full-screen Show is answered with an event; showing a view that was never created
    // passes silently.
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"BANNER display failed banner -24"}));
}

TEST(SimulatedAdMediationWaiting, WithoutAShowDurationAnAdvertisementStaysUntilClosedYetStillPaysItsReward) {
    SimulatedAdMediationSettings s = Settings();
    // Zero stands for no automatic close, not for a close at once.
    s.ShowDuration = 0;
    SimulatedAdMediation sdk(s);
    Recorder rec(sdk);
    sdk.Initialize();
    sdk.Advance(1);
    sdk.Load(AdFormat::Rewarded, "rv");
    ASSERT_TRUE(sdk.CompleteLoad(AdFormat::Rewarded));
    sdk.Show(AdFormat::Rewarded, "rv");
    // 7.5 and then 0.5 reach RewardAfter, 8 seconds, exactly. The reward runs on its own timer and
    // needs no ShowDuration.
    sdk.Advance(7.5);
    EXPECT_DOUBLE_EQ(sdk.ShowElapsed(), 7.5);
    EXPECT_FALSE(sdk.ShowingRewardPaid());
    sdk.Advance(0.5);
    EXPECT_TRUE(sdk.ShowingRewardPaid()) << "paid after RewardAfter seconds of watching";
    sdk.Advance(600);
    EXPECT_EQ(sdk.ShowingFormat(), AdFormat::Rewarded) << "it waits for the player";
    // Drops the displayed, revenue and reward lines, so that the close is compared alone.
    rec.Take();
    EXPECT_TRUE(sdk.CloseNow());
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"REWARDED hidden rv"}));
    EXPECT_DOUBLE_EQ(sdk.ShowElapsed(), 0);
}

TEST(SimulatedAdMediationTestAds, ATestAdvertisementShowsAtOnceAndLeavesTheGamesOwnAsItWas) {
    SimulatedAdMediation sdk(Settings());
    Recorder rec(sdk);
    std::vector<std::string> lines;
    // Each line notes how many events the Recorder held at that moment, which gives the order
    // between this callback and the events: 0 means that it came first.
    sdk.ShowingChangedCallback += [&](bool showing) {
        lines.push_back(std::string(showing ? "on screen" : "off screen") + " after " +
                        std::to_string(rec.Lines.size()) + " events");
    };
    // not even initialised: a developer's test advertisement needs no load
    ASSERT_TRUE(sdk.ShowTestAd(AdFormat::Interstitial));
    EXPECT_EQ(sdk.ShowingFormat(), AdFormat::Interstitial);
    EXPECT_EQ(lines, (std::vector<std::string>{"on screen after 0 events"})) << "told at once, before its events";
    EXPECT_FALSE(sdk.ShowTestAd(AdFormat::Rewarded)) << "one at a time";
    // The screen change was told inside ShowTestAd, but the advertisement's events wait for the
    // next frame, as after Show.
    sdk.Advance(0);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"INTER displayed test", "INTER revenue test"}));
    sdk.CloseNow();
    // The record was emptied just before the close, so a count of 0 means the hidden event had not
    // arrived yet.
    EXPECT_EQ(lines.back(), "off screen after 0 events") << "told before its close is delivered";
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"INTER hidden test"}));

    // the game's loaded interstitial is still there after a test one
    sdk.Initialize();
    sdk.Advance(1);
    sdk.Load(AdFormat::Interstitial, "inter");
    ASSERT_TRUE(sdk.CompleteLoad(AdFormat::Interstitial));
    ASSERT_TRUE(sdk.ShowTestAd(AdFormat::Interstitial));
    sdk.CloseNow();
    // An ordinary show would have used the loaded advertisement up.
    EXPECT_TRUE(sdk.IsReady(AdFormat::Interstitial, "inter"));

    // a view is shown filled, or hidden when it shows
    ASSERT_TRUE(sdk.ShowTestAd(AdFormat::MRec));
    EXPECT_TRUE(sdk.IsAdViewFilled(AdFormat::MRec));
    EXPECT_FALSE(sdk.ShowingFormat()) << "a view is no full-screen advertisement";
    // For a view the call works as a switch: this second one hides it, and returns true for that
    // as well.
    ASSERT_TRUE(sdk.ShowTestAd(AdFormat::MRec));
    EXPECT_FALSE(sdk.IsAdViewVisible(AdFormat::MRec));
}

}  // namespace
