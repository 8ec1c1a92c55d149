/*
 * Drives the app-open advertisement component through simulated frames and reads back what it did
 * from log lines, status callbacks and the state of a simulated SDK. The fixture builds the
 * objects, Loaded() brings a test to the point where an advertisement waits, and Foreground()
 * plays the return to the game that may start a show. Short delays and the capping period pass
 * through Run(), while the age of an advertisement is moved on the fake clock. Log text is
 * compared literally, so a reworded message breaks these tests.
 */
#include "game/ads/AdsAppOpenAds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/ads/AdsManager.h"
#include "game/save/GameModels.h"
#include "game/save/ZorvSave.h"
#include "tests/game/ads/SecondAdsTest.h"

using engine::sdk::AppStateKind;
using engine::sdk::SecondAdKind;

namespace {

constexpr const char* kUnit = "open-unit";
// The state line written before a show is tried, six fields long. In the cases below the first
// turns False with no advertisement or one that is too old, the third is its response text, the
// fourth turns True in the window of a mediation advertisement, the fifth once ads are removed and
// the sixth in the region. The spaces around the last bars are part of the match.
const std::string kReady = "True||False||simulated response for open-unit||False||False || False";

// The recurring module beside the ads facade and the consent module, with an advertisement
// loaded once the second SDK is ready.
class AdsAppOpenAdsTest : public zorv::test::SecondAdsTest {
protected:
    AdsAppOpenAdsTest() {
        openAds.AdUnitId = kUnit;
        openAds.CappingTime = 30;
        openAds.OpenAdsShowCallback.Add([this](OpenAdsStatus s) { statuses.push_back(s); });
    }
    // Leaves an advertisement waiting and both records empty, so counts made after it start from
    // zero. The load needs the 1.1 s: it is still pending when the SDK becomes ready. An ASSERT
    // that fails here leaves only this helper, and the calling test runs on.
    void Loaded() {
        RunUntilSdkReady();
        Run(1.1f);
        ASSERT_TRUE(openAds.HasAd());
        log.Clear();
        statuses.clear();
    }
    // No frame runs between the two states, so any wait starts from the second call.
    void Foreground() {
        sdk().SetAppState(AppStateKind::Background);
        sdk().SetAppState(AppStateKind::Foreground);
    }
    // A mediation interstitial or rewarded video opens / closes.
    void MediationShows(bool showing) { AdsManager::Instance().AdsShowCallback(showing); }

    // Members are built in the order they are declared, so the facade exists before the app-open
    // component is created.
    AdsManager& facade = engine::GameObject::Create("Ads").AddComponent<AdsManager>();
    AdsAppOpenAds& openAds = engine::GameObject::Create("AppOpen").AddComponent<AdsAppOpenAds>();
    std::vector<OpenAdsStatus> statuses;
};

TEST_F(AdsAppOpenAdsTest, LoadsOnceTheSdkIsReadyAndShowsOneAndAHalfSecondsAfterAReturn) {
    RunUntilSdkReady();
    EXPECT_EQ(Count("QKG - Init - (AdsAppOpenAds)"), 1);
    EXPECT_FALSE(openAds.HasAd());
    Run(1.1f);
    ASSERT_TRUE(openAds.HasAd());
    EXPECT_EQ(Count("QKG (AdsAppOpenAds) - (LoadOpenAds) - Success: simulated response for open-unit"), 1);
    EXPECT_EQ(statuses, std::vector<OpenAdsStatus>{OpenAdsStatus::Loaded});

    log.Clear();
    Foreground();
    EXPECT_EQ(log.Debugs(), (std::vector<std::string>{"App State is Background", "App State is Foreground"}));
    // Together with the 0.3 s below this brackets the delay: nothing at 1.4 s, a show by 1.7 s.
    Run(1.4f);
    EXPECT_FALSE(sdk().IsShowing());
    Run(0.3f);
    ASSERT_TRUE(sdk().IsShowing());
    EXPECT_EQ(LineAfter(kReady), "Showing app open ad.");
    EXPECT_EQ(Count("App open ad full screen content opened."), 1);
    EXPECT_EQ(Count("App open ad recorded an impression."), 1);
    EXPECT_EQ(Count("App open ad paid 1500 USD."), 1);
    EXPECT_TRUE(HasEvent("i_open_ads"));
    EXPECT_FALSE(openAds.IsShowingAd()) << "the opening asks for the next one, which clears it";
    // The log was cleared after the first load, so this one line is the request made by the
    // opening.
    EXPECT_EQ(Count("QKG - Init - (AdsAppOpenAds)"), 1);

    // the next one arrives while the first still shows, and goes with the first's close
    Run(1.1f);
    EXPECT_TRUE(openAds.HasAd());
    ASSERT_TRUE(sdk().CloseNow());
    EXPECT_FALSE(openAds.HasAd());
    EXPECT_EQ(Count("App open ad full screen content closed."), 1);
    EXPECT_EQ(statuses, (std::vector<OpenAdsStatus>{OpenAdsStatus::Loaded, OpenAdsStatus::Show, OpenAdsStatus::Loaded,
                                                    OpenAdsStatus::Close}));
    // The second request comes from the close, which has just dropped the advertisement that was
    // waiting.
    EXPECT_EQ(Count("QKG - Init - (AdsAppOpenAds)"), 2);
    Run(1.1f);
    EXPECT_TRUE(openAds.HasAd());
}

TEST_F(AdsAppOpenAdsTest, TwoReturnsASecondApartStartOneShow) {
    Loaded();
    Foreground();
    Run(1.f);
    Foreground();
    // Two seconds after the first return its own wait would have ended at 1.5 s. The second wait
    // began at 1 s and ends at 2.5 s, between this check and the one at 2.7 s.
    Run(1.f);
    EXPECT_FALSE(sdk().IsShowing()) << "the second return started the wait again";
    Run(0.7f);
    EXPECT_TRUE(sdk().IsShowing());
    // A single state line shows that the abandoned wait never got as far as trying a show.
    EXPECT_EQ(Count(kReady), 1);
    EXPECT_EQ(Count("Showing app open ad."), 1);
}

TEST_F(AdsAppOpenAdsTest, AReturnDuringTheCappingPeriodDoesNothing) {
    Loaded();
    Foreground();
    Run(1.7f);
    ASSERT_TRUE(sdk().IsShowing());
    ASSERT_TRUE(sdk().CloseNow());
    Run(1.1f);
    ASSERT_TRUE(openAds.HasAd());
    EXPECT_TRUE(openAds.IsCapping());

    log.Clear();
    Foreground();
    Run(3.f);
    EXPECT_FALSE(sdk().IsShowing());
    EXPECT_EQ(log.Debugs(), (std::vector<std::string>{"App State is Background", "App State is Foreground"}))
        << "no show routine at all, not even its check";

    // The opening came about 1.5 s after the first return, so capping ends near 31.5 s. The runs
    // add up to 1.7 + 1.1 + 3 + 26 = 31.8 s, just past it.
    Run(26.f);  // past 30 s after the opening
    EXPECT_FALSE(openAds.IsCapping());
    Foreground();
    Run(1.7f);
    EXPECT_TRUE(sdk().IsShowing());
}

struct MediationCase {
    const char* what;
    bool closes;        // the mediation advertisement has closed before the return
    float returnAfter;  // seconds from the close (or the opening) to the return
    bool appOpenShows;
    friend void PrintTo(const MediationCase& c, std::ostream* os) { *os << c.what; }
};

class AdsAppOpenAdsMediation : public AdsAppOpenAdsTest, public ::testing::WithParamInterface<MediationCase> {};

TEST_P(AdsAppOpenAdsMediation, NoAppOpenAdInTheWindowOfAMediationAd) {
    const MediationCase& c = GetParam();
    Loaded();
    MediationShows(true);
    if (c.closes) MediationShows(false);
    Run(c.returnAfter);
    Foreground();
    Run(1.8f);
    EXPECT_EQ(sdk().IsShowing(), c.appOpenShows);
    if (!c.appOpenShows) {
        EXPECT_EQ(Count("True||False||simulated response for open-unit||True||False || False"), 1);
        EXPECT_TRUE(HasError("App open ad is not ready yet."));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AdsAppOpenAdsMediation,
                         ::testing::Values(MediationCase{"WhileItIsOpen", false, 5.f, false},
                                           MediationCase{"AtTheMomentItCloses", true, 0.f, false},
                                           MediationCase{"ThreeTenthsOfASecondAfterItClosed", true, 0.3f, true},
                                           MediationCase{"LongAfterItClosed", true, 5.f, true}),
                         [](const auto& info) { return std::string(info.param.what); });

struct RefusalCase {
    const char* what;
    std::function<void(engine::FakeClock&)> arrange;
    std::string line;  // the state line written before the refusal
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }
};

class AdsAppOpenAdsRefusal : public AdsAppOpenAdsTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(AdsAppOpenAdsRefusal, ARefusedShowWritesItsStateThenTheRefusal) {
    const RefusalCase& c = GetParam();
    Loaded();
    // Arranged after the load, so an advertisement is already held and the refusal can come only
    // from the state changed here.
    c.arrange(*clock);
    Foreground();
    Run(1.7f);
    EXPECT_FALSE(sdk().IsShowing());
    EXPECT_EQ(LineAfter(c.line), "App open ad is not ready yet.");
    EXPECT_TRUE(HasError("App open ad is not ready yet."));
    EXPECT_EQ(Count("Showing app open ad."), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdsAppOpenAdsRefusal,
    ::testing::Values(RefusalCase{"InTheRegion", [](engine::FakeClock&) { GameModels::SetCountryCode("RU"); },
                                  "True||False||simulated response for open-unit||False||False || True"},
                      RefusalCase{"AdsRemoved", [](engine::FakeClock&) { ZorvSave::RemoveAds(); },
                                  "True||False||simulated response for open-unit||False||True || False"},
                      RefusalCase{"LoadedFourHoursAndASecondAgo",
                                  [](engine::FakeClock& clock) {
                                      // One second past the limit is enough to turn the first
                                      // field False, though the response text is still there: the
                                      // old advertisement is held but no longer counts as
                                      // available.
                                      clock.Advance(std::chrono::hours(4) + std::chrono::seconds(1));
                                  },
                                  "False||False||simulated response for open-unit||False||False || False"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AdsAppOpenAdsTest, AnAdJustUnderFourHoursOldStillShows) {
    Loaded();
    clock->Advance(std::chrono::hours(4) - std::chrono::seconds(1));
    Foreground();
    Run(1.7f);
    EXPECT_TRUE(sdk().IsShowing());
}

TEST_F(AdsAppOpenAdsTest, AFailedLoadWaitsForTheNextEventAndAFailedShowLoadsAgain) {
    RunUntilSdkReady();
    ASSERT_TRUE(sdk().FailLoad(SecondAdKind::AppOpen));
    EXPECT_EQ(Count("QKG (AdsAppOpenAds) - (LoadOpenAds) - Failed: No fill"), 1);
    Run(10.f);
    // CompleteLoad() returns false when no load is pending, which is how the tests see that
    // nothing was requested.
    EXPECT_FALSE(sdk().CompleteLoad(SecondAdKind::AppOpen)) << "no retry of its own";
    Foreground();
    Run(1.7f);
    // The third field is empty because there is no advertisement to take a response from.
    EXPECT_EQ(Count("False||False||||False||False || False"), 1) << "nothing to show";

    openAds.LoadOpenAds();
    Run(1.1f);
    ASSERT_TRUE(openAds.HasAd());
    statuses.clear();
    sdk().FailNextShow();
    Foreground();
    Run(1.7f);
    EXPECT_TRUE(HasError("App open ad failed to open full screen content with error : Simulated display failure"));
    // A failed show reports Failed alone, without Show or Close. It drops the advertisement and
    // starts no capping period, so the next return may try again.
    EXPECT_EQ(statuses, std::vector<OpenAdsStatus>{OpenAdsStatus::Failed});
    EXPECT_FALSE(openAds.HasAd());
    EXPECT_FALSE(openAds.IsCapping());
    Run(1.1f);
    EXPECT_TRUE(openAds.HasAd()) << "a new one was asked for";
}

TEST_F(AdsAppOpenAdsTest, DestroyAoaMenuDropsTheAdOnceAndAsksForANewOneHalfASecondLater) {
    Loaded();
    openAds.DestroyAoaMenu();
    EXPECT_FALSE(openAds.HasAd());
    // Nothing is requested at 0.4 s and one request is there at 0.6 s, which brackets the half
    // second.
    Run(0.4f);
    EXPECT_EQ(Count("QKG - Init - (AdsAppOpenAds)"), 0);
    Run(0.2f);
    EXPECT_EQ(Count("QKG - Init - (AdsAppOpenAds)"), 1);
    Run(1.1f);
    ASSERT_TRUE(openAds.HasAd());
    openAds.DestroyAoaMenu();
    EXPECT_TRUE(openAds.HasAd()) << "only the first time";
}

TEST_F(AdsAppOpenAdsTest, OffItNeverLoadsAndDestroyedItLeavesTheNotifier) {
    // Set before the first frame runs, so the component neither loads nor subscribes to the app
    // state, as the zero count of listeners shows.
    openAds.IsOff = true;
    RunUntilSdkReady();
    Run(2.f);
    EXPECT_EQ(Count("QKG - Init - (AdsAppOpenAds)"), 0);
    EXPECT_EQ(sdk().AppStateChangedCallback.Count(), 0u);

    auto& second = engine::GameObject::Create("AppOpen2").AddComponent<AdsAppOpenAds>();
    Run(0.1f);
    EXPECT_EQ(sdk().AppStateChangedCallback.Count(), 1u);
    // The component must take its listener off when it is destroyed, or a later state change would
    // call into an object that is gone.
    engine::Destroy(second.gameObject());
    Run(0.1f);
    EXPECT_EQ(sdk().AppStateChangedCallback.Count(), 0u);
    Foreground();
    Run(2.f);
    EXPECT_EQ(Count("App State is Foreground"), 0);
}

}  // namespace
