/*
 * Checks the back-fill interstitial against the simulated SDK: when it loads, when ShowAd() is
 * refused and what its listeners hear. The component requests an advertisement once the SDK is
 * ready and again after each close, and ShowAd() needs both a loaded advertisement and a finished
 * capping gap. Failures are not retried, so the tests call LoadAd() themselves to go on from one.
 */
#include "game/ads/AdsBackFillAdmob.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/save/ZorvSave.h"
#include "tests/game/ads/SecondAdsTest.h"

using engine::sdk::SecondAdKind;

namespace {

// The same message covers two refusals: no advertisement loaded, and one loaded while the capping
// gap still runs.
constexpr const char* kNotReady = "Interstitial ad is not ready yet.";

class AdsBackFillAdmobTest : public zorv::test::SecondAdsTest {
protected:
    AdsBackFillAdmobTest() {
        backFill.AdUnitId = "backfill-unit";
        backFill.TimeCapping = 20;
        backFill.AdsShowCallback.Add([this](bool open) { shows.push_back(open); });
    }
    void Loaded() {
        RunUntilSdkReady();
        Run(1.1f);
        ASSERT_TRUE(backFill.HasAd());
    }

    AdsBackFillAdmob& backFill = engine::GameObject::Create("BackFill").AddComponent<AdsBackFillAdmob>();
    std::vector<bool> shows;
};

TEST_F(AdsBackFillAdmobTest, ShowsOneThenWaitsItsCappingGapAndLoadsAFreshOneAfterEachClose) {
    RunUntilSdkReady();
    EXPECT_EQ(Count("QKG - Init - (AdsBackFillAdmob)"), 1);
    EXPECT_EQ(LineAfter("QKG - Init - (AdsBackFillAdmob)"), "Loading interstitial ad.");
    Run(1.1f);
    ASSERT_TRUE(backFill.HasAd());
    EXPECT_EQ(Count("Interstitial ad loaded with response : simulated response for backfill-unit"), 1);

    backFill.ShowAd();
    EXPECT_EQ(Count("Showing interstitial ad."), 1);
    Run(0.1f);
    EXPECT_EQ(shows, std::vector<bool>{true});
    EXPECT_EQ(Count("Interstitial ad full screen content opened."), 1);
    EXPECT_EQ(Count("Interstitial ad paid 1500 USD."), 1);
    EXPECT_TRUE(HasEvent("i_backfill"));

    ASSERT_TRUE(sdk().CloseNow());
    EXPECT_EQ(shows, (std::vector<bool>{true, false}));
    // The reload must follow the close at once, so its first line comes directly after the closing
    // line.
    EXPECT_EQ(LineAfter("Interstitial ad full screen content closed."), "QKG - Init - (AdsBackFillAdmob)");
    EXPECT_EQ(Count("Destroying interstitial ad."), 1);
    Run(1.1f);
    ASSERT_TRUE(backFill.HasAd()) << "a fresh one";

    backFill.ShowAd();  // 1.2 s after the first show
    EXPECT_TRUE(HasError(kNotReady));
    EXPECT_FALSE(sdk().IsShowing());
    // The gap is counted from the show, not from the close: 0.1 + 1.1 + 18.9 = 20.1 s, just over
    // the 20 s set in the fixture.
    Run(18.9f);
    backFill.ShowAd();
    EXPECT_TRUE(sdk().IsShowing()) << "the gap is over";
}

TEST_F(AdsBackFillAdmobTest, WithACappingStartNoneShowsInTheScenesFirstGap) {
    backFill.IsCappingStart = true;
    Loaded();
    backFill.ShowAd();
    EXPECT_FALSE(sdk().IsShowing());
    // the gap began with the scene's first frame
    Run(19.7f - engine::Time::time());
    // Loaded() has already used up some game time, so the run before this takes that off and stops
    // at 19.7 s. The next half second crosses the 20 s.
    backFill.ShowAd();
    EXPECT_FALSE(sdk().IsShowing());
    Run(0.5f);
    backFill.ShowAd();
    EXPECT_TRUE(sdk().IsShowing());
}

TEST_F(AdsBackFillAdmobTest, AFailedLoadOrShowLeavesItWithoutAnAdUntilTheNextClose) {
    RunUntilSdkReady();
    ASSERT_TRUE(sdk().FailLoad(SecondAdKind::Interstitial));
    EXPECT_TRUE(HasError("Interstitial ad failed to load an ad with error : No fill"));
    Run(5.f);
    EXPECT_FALSE(sdk().CompleteLoad(SecondAdKind::Interstitial)) << "no retry";
    backFill.ShowAd();
    EXPECT_TRUE(HasError(kNotReady));

    backFill.LoadAd();
    Run(1.1f);
    ASSERT_TRUE(backFill.HasAd());
    sdk().FailNextShow();
    backFill.ShowAd();
    Run(0.1f);
    EXPECT_TRUE(HasError("Interstitial ad failed to open full screen content with error : Simulated display failure"));
    // Listeners hear neither an opening nor a close when a show fails, so code that pauses on true
    // is not left waiting for false.
    EXPECT_TRUE(shows.empty());
    Run(5.f);
    EXPECT_FALSE(sdk().CompleteLoad(SecondAdKind::Interstitial)) << "nothing asked for";
}

TEST_F(AdsBackFillAdmobTest, RemovedAdsNeitherLoadNorShow) {
    Loaded();
    ZorvSave::RemoveAds();
    // Cleared after RemoveAds() so that the empty log proves both calls return before they write a
    // line.
    log.Clear();
    backFill.ShowAd();
    backFill.LoadAd();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(sdk().IsShowing());
    EXPECT_TRUE(backFill.HasAd()) << "the loaded one is not even destroyed";
}

TEST_F(AdsBackFillAdmobTest, OffItNeitherLoadsNorShows) {
    backFill.IsOff = true;
    RunUntilSdkReady();
    Run(2.f);
    EXPECT_EQ(Count("QKG - Init - (AdsBackFillAdmob)"), 0);
    backFill.ShowAd();
    // Being off is decided before readiness, so not even the refusal is logged.
    EXPECT_FALSE(HasError(kNotReady));
}

}  // namespace
