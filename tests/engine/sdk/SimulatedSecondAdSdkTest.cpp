/*
 * Moves a simulated advertising SDK through time by hand and compares the callbacks it raises, and
 * their order. Time passes only when a test calls Advance with a number of seconds; calls such as
 * FailLoad, CloseNow and SetAppState take effect at once instead. Log turns each callback into a
 * line of text, so a whole sequence is checked with one comparison. The fixture supplies an SDK
 * that fills its loads, and tests that need other settings or a shorter SDK lifetime build their
 * own.
 */
#include "engine/sdk/SimulatedSecondAdSdk.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::sdk::AdError;
using engine::sdk::AdRequest;
using engine::sdk::AdValue;
using engine::sdk::AppStateKind;
using engine::sdk::BannerPosition;
using engine::sdk::BannerSize;
using engine::sdk::BannerView;
using engine::sdk::FullScreenAd;
using engine::sdk::NativeAd;
using engine::sdk::SecondAdKind;
using engine::sdk::SimulatedSecondAdSdk;
using engine::sdk::SimulatedSecondAdSdkSettings;

// The step sizes in the tests below are cut to these delays: 0.5 s to initialise, 2.0 s to load,
// 6.0 s on screen. A fill rate of 1 lets the loads succeed and 0 makes them end without an
// advertisement. The value is in millionths, so 4200 is 0.0042 of the currency unit.
SimulatedSecondAdSdkSettings Settings(float fillRate = 1.0f) {
    SimulatedSecondAdSdkSettings s;
    s.InitDelay = 0.5;
    s.LoadDelay = 2.0;
    s.FillRate = fillRate;
    s.ShowDuration = 6.0;
    s.ValueMicros = 4200;
    return s;
}

struct Log {
    std::vector<std::string> Lines;
    // Hands over the lines and leaves the log empty, so the next comparison sees just what was
    // raised since this one.
    std::vector<std::string> Take() { return std::exchange(Lines, {}); }

    // The handlers keep a pointer to this log, so it must outlive whatever the advertisement may
    // still raise. Several advertisements can share one log, but the lines don't tell which of
    // them spoke.
    void Watch(FullScreenAd& ad) {
        ad.FullScreenContentOpenedCallback += [this] { Lines.push_back("opened"); };
        ad.ImpressionRecordedCallback += [this] { Lines.push_back("impression"); };
        ad.PaidCallback += [this](const AdValue& v) {
            Lines.push_back("paid " + std::to_string(v.ValueMicros) + " " + v.CurrencyCode);
        };
        ad.FullScreenContentClosedCallback += [this] { Lines.push_back("closed"); };
        ad.FullScreenContentFailedCallback +=
            [this](const AdError& e) { Lines.push_back("failed " + std::to_string(e.Code)); };
    }
    // The payment line leaves the currency out, so a banner gives "paid 4200" where a full-screen
    // advertisement gives "paid 4200 USD".
    void Watch(BannerView& view) {
        view.LoadedCallback += [this] { Lines.push_back("loaded"); };
        view.LoadFailedCallback +=
            [this](const AdError& e) { Lines.push_back("load failed " + std::to_string(e.Code)); };
        view.ImpressionRecordedCallback += [this] { Lines.push_back("impression"); };
        view.PaidCallback += [this](const AdValue& v) { Lines.push_back("paid " + std::to_string(v.ValueMicros)); };
    }
};

class SimulatedSecondAdSdkTest : public ::testing::Test {
protected:
    // A failed ASSERT leaves this helper only; the calling test goes on.
    void Initialize() {
        bool done = false;
        sdk.Initialize([&] { done = true; });
        sdk.Advance(0.5);
        ASSERT_TRUE(done);
    }
    // Loads an interstitial of "inter" to the end and returns what the completion gave.
    std::pair<std::shared_ptr<FullScreenAd>, std::optional<AdError>> LoadInterstitial() {
        std::pair<std::shared_ptr<FullScreenAd>, std::optional<AdError>> result;
        bool called = false;
        sdk.LoadInterstitialAd("inter", {}, [&](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
            called = true;
            result = {std::move(ad), std::move(error)};
        });
        // Covers the whole load delay. The completion writes to locals of this method, so it has
        // to run before the return.
        sdk.Advance(2.0);
        EXPECT_TRUE(called);
        return result;
    }

    SimulatedSecondAdSdk sdk{Settings()};
    Log log;
};

TEST_F(SimulatedSecondAdSdkTest, InitialisesAfterItsDelay) {
    int calls = 0;
    sdk.Initialize([&] { ++calls; });
    sdk.Advance(0.4);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(sdk.IsInitialized());
    // 0.4 + 0.1 reaches the delay of 0.5 exactly, and a reply is due at that moment, not after it.
    sdk.Advance(0.1);
    EXPECT_EQ(calls, 1);
    // Another second passes to show that the completion is not raised again.
    sdk.Advance(1.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(SimulatedSecondAdSdkTest, InterstitialLoadsShowsAndClosesItself) {
    Initialize();
    bool called = false;
    // This load only measures the delay and drops its advertisement; the one to be shown is loaded
    // afterwards.
    sdk.LoadInterstitialAd("inter", {}, [&](auto, auto) { called = true; });
    sdk.Advance(1.9);
    EXPECT_FALSE(called);
    sdk.Advance(0.1);
    ASSERT_TRUE(called);

    auto [ad, error] = LoadInterstitial();
    ASSERT_TRUE(ad);
    EXPECT_FALSE(error);
    EXPECT_TRUE(ad->CanShowAd());
    log.Watch(*ad);
    ad->Show();
    EXPECT_TRUE(log.Lines.empty()) << "nothing is delivered from inside Show";
    // A step of zero delivers what Show queued without using up any of the 6 seconds on screen.
    // That is why 5.9 more still leaves it open and the next 0.1 closes it.
    sdk.Advance(0);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"opened", "impression", "paid 4200 USD"}));
    EXPECT_TRUE(sdk.IsShowing());
    EXPECT_FALSE(ad->CanShowAd());
    sdk.Advance(5.9);
    EXPECT_TRUE(log.Lines.empty());
    sdk.Advance(0.1);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"closed"}));
    EXPECT_FALSE(sdk.IsShowing());

    ad->Show();  // shows once only
    sdk.Advance(0);
    // Code 4 answers a show that isn't possible, here because the advertisement is used up. The
    // next test gets it while another one is on screen, and gets 5 for a forced failure.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"failed 4"}));
}

TEST(SimulatedSecondAdSdkFill, NoFillCompletesWithAnErrorAndNoAdvertisement) {
    // Initialize is not called here, and the load still completes after its delay.
    SimulatedSecondAdSdk sdk(Settings(0.0f));
    std::shared_ptr<FullScreenAd> got;
    std::optional<AdError> error;
    sdk.LoadAppOpenAd("open", {}, [&](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> e) {
        got = std::move(ad);
        error = std::move(e);
    });
    sdk.Advance(2.0);
    EXPECT_FALSE(got);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code, SimulatedSecondAdSdk::NoFillCode);
}

TEST_F(SimulatedSecondAdSdkTest, ForcedFailuresAndOneShowAtATime) {
    Initialize();
    std::optional<AdError> error;
    sdk.LoadAppOpenAd("open", {}, [&](auto, std::optional<AdError> e) { error = std::move(e); });
    // Loads are picked by kind, so the pending app-open load doesn't count as an interstitial.
    EXPECT_FALSE(sdk.CompleteLoad(SecondAdKind::Interstitial)) << "no interstitial pending";
    // The completion runs inside this call, so the error can be read without an Advance.
    EXPECT_TRUE(sdk.FailLoad(SecondAdKind::AppOpen));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code, SimulatedSecondAdSdk::NoFillCode);

    auto first = LoadInterstitial().first;
    auto second = LoadInterstitial().first;
    ASSERT_TRUE(first && second);
    log.Watch(*first);
    log.Watch(*second);
    // Holds for one show: the first advertisement uses it up and the second opens normally below.
    sdk.FailNextShow();
    first->Show();
    sdk.Advance(0);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"failed 5"}));
    EXPECT_FALSE(first->CanShowAd()) << "a failed show uses the advertisement up";

    auto third = LoadInterstitial().first;
    log.Watch(*third);
    second->Show();
    sdk.Advance(0);
    EXPECT_FALSE(third->CanShowAd()) << "another one is on screen";
    third->Show();
    sdk.Advance(0);
    // The first three lines come from the second advertisement and the last from the third, whose
    // refused show leaves the open one alone.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"opened", "impression", "paid 4200 USD", "failed 4"}));
    // Closing by hand raises "closed" inside the call, unlike the events that follow Show.
    EXPECT_TRUE(sdk.CloseNow());
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"closed"}));
    EXPECT_FALSE(sdk.CloseNow());
}

TEST_F(SimulatedSecondAdSdkTest, BannerViewLoadsWithItsRequestAndPaysWhenVisible) {
    Initialize();
    auto view = sdk.CreateBannerView("banner", BannerSize::Standard, BannerPosition::Bottom);
    log.Watch(*view);
    view->LoadAd(AdRequest{{{"collapsible", "bottom"}}});
    // The request is recorded when LoadAd is called, before the load ends.
    ASSERT_TRUE(sdk.LastBannerRequest());
    EXPECT_EQ(sdk.LastBannerRequest()->Extras.at("collapsible"), "bottom");
    EXPECT_FALSE(sdk.BannerOnScreen()) << "nothing to show before it loads";
    sdk.Advance(2.0);
    // Show was never called: a new view counts as visible, so finishing the load is enough for the
    // impression and the payment.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"loaded", "impression", "paid 4200"}));
    ASSERT_TRUE(sdk.BannerOnScreen());
    EXPECT_EQ(sdk.BannerOnScreen()->Position, BannerPosition::Bottom);
    EXPECT_TRUE(sdk.BannerOnScreen()->Request.Extras.contains("collapsible"));

    view->Hide();
    EXPECT_FALSE(sdk.BannerOnScreen());
    view->LoadAd({});
    EXPECT_TRUE(sdk.LastBannerRequest()->Extras.empty());
    sdk.Advance(2.0);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"loaded"})) << "a hidden view records no impression";

    view->LoadAd({});
    EXPECT_TRUE(sdk.FailLoad(SecondAdKind::Banner));
    // A failed load raises its own event at once, even while the view is hidden.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"load failed 3"}));

    // The log is not emptied from here on. Showing the view again, the load cut off by Destroy and
    // the load asked of the destroyed view must all add nothing to it.
    view->Show();
    view->LoadAd({});
    view->Destroy();
    EXPECT_FALSE(sdk.BannerOnScreen());
    // Passes the moment when the load pending at Destroy would have finished.
    sdk.Advance(2.0);
    view->LoadAd({});
    sdk.Advance(2.0);
    EXPECT_TRUE(log.Lines.empty()) << "a destroyed view raises nothing more";
}

TEST_F(SimulatedSecondAdSdkTest, NativeAdArrivesWithAnImageOrFails) {
    Initialize();
    std::shared_ptr<NativeAd> native;
    std::vector<int> failures;
    auto onLoaded = [&](std::shared_ptr<NativeAd> ad) { native = std::move(ad); };
    auto onFailed = [&](const AdError& e) { failures.push_back(e.Code); };
    sdk.LoadNativeAd("native", {}, onLoaded, onFailed);
    sdk.Advance(2.0);
    ASSERT_TRUE(native);
    ASSERT_FALSE(native->ImageTextures().empty());
    const auto& image = native->ImageTextures()[0];
    EXPECT_GT(image.Width, 0);
    // Four bytes for each pixel, so a 10 by 5 image needs 200. The width is checked first because
    // an image of no size would pass this with 0 == 0.
    EXPECT_EQ(image.Rgba.size(), static_cast<std::size_t>(image.Width * image.Height * 4));
    EXPECT_FALSE(native->Headline().empty());

    sdk.LoadNativeAd("native", {}, onLoaded, onFailed);
    EXPECT_TRUE(sdk.FailLoad(SecondAdKind::Native));
    // One entry also proves that the successful load before it did not call the failure handler.
    EXPECT_EQ(failures, (std::vector<int>{SimulatedSecondAdSdk::NoFillCode}));
}

TEST_F(SimulatedSecondAdSdkTest, MainThreadRunnerWaitsForTheFrameAndAppStateIsRaised) {
    int runs = 0;
    sdk.RunOnMainThread([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    // Even a step of zero counts as a frame and runs the queued work.
    sdk.Advance(0);
    EXPECT_EQ(runs, 1);

    std::vector<AppStateKind> states;
    sdk.AppStateChangedCallback += [&](AppStateKind s) { states.push_back(s); };
    // State changes are raised inside the call; no Advance is needed before they are compared.
    sdk.SetAppState(AppStateKind::Background);
    sdk.SetAppState(AppStateKind::Foreground);
    EXPECT_EQ(states, (std::vector<AppStateKind>{AppStateKind::Background, AppStateKind::Foreground}));
}

TEST(SimulatedSecondAdSdkLifetime, AdvertisementsKeptAfterTheSdkStayQuiet) {
    // Declared outside the block so that it outlives the SDK that made it.
    std::shared_ptr<FullScreenAd> ad;
    {
        SimulatedSecondAdSdk sdk(Settings());
        sdk.Initialize([] {});
        sdk.Advance(0.5);
        sdk.LoadInterstitialAd("inter", {}, [&](std::shared_ptr<FullScreenAd> a, auto) { ad = std::move(a); });
        sdk.Advance(2.0);
        ASSERT_TRUE(ad);
        ad->Show();
        // The advertisement is on screen, with its 6 seconds still to run, when the SDK is
        // destroyed.
        sdk.Advance(0);
    }
    EXPECT_FALSE(ad->CanShowAd());
    // These two calls have no expectation of their own; they only have to return without touching
    // the destroyed SDK.
    ad->Show();
    ad->Destroy();
}

TEST(SimulatedSecondAdSdkWaiting, WithoutAShowDurationAnAdvertisementStaysUntilClosedAndSaysWhatItIs) {
    SimulatedSecondAdSdkSettings s = Settings();
    // Zero means no automatic close, rather than a close at once.
    s.ShowDuration = 0;
    SimulatedSecondAdSdk sdk(s);
    std::vector<bool> changes;
    // Raised inside Show and CloseNow, while the advertisement's own opened event waits for an
    // Advance.
    sdk.ShowingChangedCallback += [&](bool showing) { changes.push_back(showing); };
    std::shared_ptr<FullScreenAd> ad;
    sdk.LoadAppOpenAd("open", {}, [&](std::shared_ptr<FullScreenAd> loaded, std::optional<AdError>) { ad = loaded; });
    sdk.Advance(2.0);
    ASSERT_TRUE(ad);
    ad->Show();
    EXPECT_EQ(changes, (std::vector<bool>{true})) << "told at once";
    // Far beyond the 6 seconds used elsewhere; the elapsed time counts from Show, not from the
    // load two seconds earlier.
    sdk.Advance(300);
    EXPECT_EQ(sdk.ShowingKind(), SecondAdKind::AppOpen);
    EXPECT_DOUBLE_EQ(sdk.ShowElapsed(), 300);
    EXPECT_TRUE(sdk.CloseNow());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(sdk.ShowingKind());

    // a developer's test advertisement needs no load
    ASSERT_TRUE(sdk.ShowTestAd(SecondAdKind::Interstitial));
    EXPECT_EQ(sdk.ShowingKind(), SecondAdKind::Interstitial);
    EXPECT_FALSE(sdk.ShowTestAd(SecondAdKind::AppOpen)) << "one at a time";
    sdk.CloseNow();
    // For a banner the call is a switch: the first shows it, the second hides it, and both return
    // true.
    ASSERT_TRUE(sdk.ShowTestAd(SecondAdKind::Banner));
    ASSERT_TRUE(sdk.BannerOnScreen());
    EXPECT_EQ(sdk.BannerOnScreen()->Request.Extras.at("collapsible"), "bottom");
    ASSERT_TRUE(sdk.ShowTestAd(SecondAdKind::Banner));
    EXPECT_FALSE(sdk.BannerOnScreen()) << "the same key hides it";
}

}  // namespace
