/*
 * Drives the ad facade frame by frame against simulated ad, analytics and attribution services and
 * checks what each of them records. The fixture installs the services and passes a level before it
 * creates the object with the facade, because the facade starts the SDK when it is enabled. A test
 * then either runs past the first loads or stops while they are pending and settles each by hand,
 * asks for an ad, runs a frame so that it can open, and reads the showing format, the callbacks
 * and the recorded events. The installed services and the ready flag are global, so the fixture
 * resets them at its end.
 */
#include "game/ads/AdsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdk/Services.h"
#include "game/ads/AdsCapping.h"
#include "game/ads/AdsRewardID.h"
#include "game/ads/AdsShow.h"
#include "game/ads/AppflyerManager.h"
#include "game/ads/FirebaseExecute.h"
#include "game/ads/ServiceSettings.h"
#include "game/save/ZoneModels.h"
#include "game/save/ZorvSave.h"
#include "tests/support/FreshSave.h"

using engine::sdk::AdFormat;
using engine::sdk::AnalyticsParameter;

namespace {

// The facade on one object with its capping and placement companions and the attribution
// starter, over the simulated services, with the first level of the first zone passed (interstitials allowed by level).
class AdsManagerTest : public ::testing::Test {
protected:
    // The gap in seconds that the capping test counts on: a second interstitial is refused about
    // 10 s after the first and allowed after 31 s.
    AdsManagerTest() { capping.Time = 30; }
    // The system leaves the engine first: members are destroyed in reverse order, so the services
    // die before the engine and must not still be registered with it. The installed view and the
    // flag outlive the fixture and would reach the next test if they were not reset.
    ~AdsManagerTest() override {
        engine.RemoveSystem(services);
        engine::sdk::Services::Install({});
        FirebaseExecute::isFirebaseInitialized = false;
    }

    // Frames of 1/10 s.
    void Run(float seconds) {
        // Adding a half before the cut to int rounds to the nearest frame, so 0.3 s gives 3 frames
        // and 9.9 s gives 99, even if the float product falls just under the whole number.
        for (int i = 0; i < static_cast<int>(seconds * 10.f + 0.5f); ++i) engine.Tick(0.1f);
    }
    // Past the SDK's initialisation and the first loads.
    void Initialise() { Run(1.5f); }

    engine::sdk::SimulatedAdMediation& sdk() { return services.ads(); }
    std::vector<std::string> AnalyticsNames() { return services.analytics().EventNames(); }
    std::vector<std::string> Funnel() {
        std::vector<std::string> names;
        for (const auto& e : services.attribution().Events()) names.push_back(e.name);
        return names;
    }
    int Count(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    // Analytics events are really erased, but the attribution list is kept and only its present
    // length noted, so NewFunnel can return what came later while Funnel still gives the whole
    // run.
    void Clear() {
        services.analytics().ClearEvents();
        funnelSeen = services.attribution().Events().size();
    }
    // Attribution events since the last Clear.
    std::vector<std::string> NewFunnel() {
        std::vector<std::string> all = Funnel();
        // The min keeps the start of the slice inside the list; an iterator past the end would be
        // undefined behaviour.
        return {all.begin() + static_cast<long>(std::min(funnelSeen, all.size())), all.end()};
    }

    // Declaration order is construction order here: engine, services, the set-up in the ready
    // lambda, then the object and its components. Moving a member changes what exists when the
    // facade is enabled.
    engine::Engine engine;
    engine::sdk::SimulatedServices services;
    // before the objects: the facade asks for the SDK as soon as it is enabled
    bool ready = [this] {
        // The save is made new before the level is passed, so the pass is recorded in the save
        // that the test goes on to use.
        zorv::test::FreshSave(1);
        ZoneModels::PassLevel(0, 0);
        // Set by hand because no FirebaseExecute component runs in this fixture; while it is
        // false, events such as i_inter are dropped and the event lists below would come out
        // short.
        FirebaseExecute::isFirebaseInitialized = true;
        AdsCapping::IsCanShowInter = true;
        engine::sdk::Services::Install(services.View());
        engine.AddSystem(services);
        return true;
    }();
    engine::GameObject& object = engine::GameObject::Create("Ads");
    AdsManager& ads = object.AddComponent<AdsManager>();
    AdsCapping& capping = object.AddComponent<AdsCapping>();
    AdsShow& show = object.AddComponent<AdsShow>();
    AppflyerManager& attribution = object.AddComponent<AppflyerManager>();
    // Length of the attribution list at the last Clear; with the initial 0, NewFunnel returns
    // everything.
    std::size_t funnelSeen = 0;
};

TEST_F(AdsManagerTest, InitialisationLoadsBothFormatsShowsTheBannerAndTellsOnce) {
    int initialised = 0;
    // Subscribed before the first frame, since the SDK needs some frames to initialise and a
    // listener added after Initialise would miss the call.
    ads.MaxInitCallback.Add([&] { ++initialised; });
    Initialise();
    EXPECT_EQ(initialised, 1);
    EXPECT_EQ(sdk().SdkKey(), ServiceSettings::Current().MediationSdkKey);
    EXPECT_TRUE(ads.IsVideoAvailable());
    EXPECT_TRUE(ads.IsInterAvailable());
    EXPECT_TRUE(sdk().IsAdViewVisible(AdFormat::Banner));
    EXPECT_FALSE(sdk().IsAdViewVisible(AdFormat::MRec));
    EXPECT_EQ(Count(Funnel(), "af_rewarded_api_called"), 1);
    EXPECT_EQ(Count(Funnel(), "af_inters_api_called"), 1);
}

// Stands outside the fixture because the fixture's facade is enabled as soon as it is added, which
// would be too early to set IsOff.
TEST(AdsManagerOff, AnOffFacadeNeverInitialisesTheSdk) {
    zorv::test::FreshSave(1);
    engine::Engine engine;
    engine::sdk::SimulatedServices services;
    engine::sdk::Services::Install(services.View());
    engine.AddSystem(services);
    engine::GameObject& object = engine::GameObject::Create("Ads");
    // On an inactive object the component is added without being enabled, so IsOff is already set
    // when the object is activated. The 30 frames are 3 s, twice what Initialise allows.
    object.SetActive(false);
    object.AddComponent<AdsManager>().IsOff = true;
    object.SetActive(true);
    for (int i = 0; i < 30; ++i) engine.Tick(0.1f);
    EXPECT_FALSE(services.ads().IsInitialized());
    engine.RemoveSystem(services);
    engine::sdk::Services::Install({});
}

TEST_F(AdsManagerTest, ARewardedVideoPaysOnTheRewardEventNotOnClose) {
    Initialise();
    std::vector<bool> shows;
    ads.AdsShowCallback.Add([&](bool open) { shows.push_back(open); });
    std::vector<int> paid;
    // Leaves out the events of the initialisation and the first loads, so the exact list at the
    // end holds this one video only.
    Clear();
    ads.ShowRewardVideo(AdsRewardID::Revive, [&](int id) { paid.push_back(id); });
    // The show request is carried out by the simulated SDK in a later frame, so one frame must
    // pass before the ad counts as showing.
    Run(0.1f);
    EXPECT_TRUE(ads.IsAdsShowing());
    EXPECT_TRUE(paid.empty());
    ASSERT_TRUE(sdk().EarnRewardNow());
    // Revive reaches the callback as the number 7, and the same 7 is the AdsSuccess value of the
    // WatchAds event.
    EXPECT_EQ(paid, std::vector<int>{7});
    ASSERT_TRUE(sdk().CloseNow());
    // One more frame after the close, so that a second payment put off to the next frame would be
    // caught too.
    Run(0.1f);
    EXPECT_EQ(paid, std::vector<int>{7}) << "closing pays nothing more";
    EXPECT_FALSE(ads.IsAdsShowing());
    EXPECT_EQ(shows, (std::vector<bool>{true, false}));

    const auto& events = services.analytics().Events();
    auto watch = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.name == "WatchAds"; });
    ASSERT_NE(watch, events.end());
    EXPECT_EQ(watch->parameters, (std::vector<AnalyticsParameter>{{"AdsSuccess", std::int64_t{7}}}));
    EXPECT_EQ(Count(AnalyticsNames(), "i_reward"), 1);
    EXPECT_EQ(NewFunnel(), (std::vector<std::string>{"af_rewarded_ad_eligible", "af_rewarded_ad_displayed"}));
}

TEST_F(AdsManagerTest, WithNoVideoLoadedAnInterstitialStandsInAndPaysOnItsClose) {
    Run(0.3f);  // initialised, first loads pending
    // The check on the result makes sure that a load was really pending; otherwise the test would
    // go on in a state it had not set up.
    ASSERT_TRUE(sdk().FailLoad(AdFormat::Rewarded));
    ASSERT_TRUE(sdk().CompleteLoad(AdFormat::Interstitial));
    ASSERT_FALSE(ads.IsVideoAvailable());
    Clear();
    std::vector<int> paid;
    ads.ShowRewardVideo(AdsRewardID::Revive, [&](int id) { paid.push_back(id); });
    EXPECT_TRUE(ads.IsInterReward());
    Run(0.1f);
    EXPECT_EQ(sdk().ShowingFormat(), AdFormat::Interstitial);
    EXPECT_TRUE(paid.empty());
    ASSERT_TRUE(sdk().CloseNow());
    EXPECT_EQ(paid, std::vector<int>{7});
    // The whole list in its order: the paid interstitial logs i_inter twice, around the two
    // impression events and i_inter_reward. No i_reward appears, although the player was paid.
    EXPECT_EQ(AnalyticsNames(),
              (std::vector<std::string>{"i_inter", "ad_impression_abi", "ad_impression", "i_inter_reward", "i_inter"}));
    EXPECT_EQ(Count(NewFunnel(), "af_inters_ad_eligible"), 1);
}

// Covers both entrances, the rewarded request with its fall-back and the direct interstitial
// reward. The callback is dropped without any sign of failure, so a caller must not wait for it to
// go on.
TEST_F(AdsManagerTest, WithNothingLoadedARewardedRequestCallsNothing) {
    Run(0.3f);
    ASSERT_TRUE(sdk().FailLoad(AdFormat::Rewarded));
    ASSERT_TRUE(sdk().FailLoad(AdFormat::Interstitial));
    bool called = false;
    ads.ShowRewardVideo(AdsRewardID::TimeUp, [&](int) { called = true; });
    ads.ShowInterReward(AdsRewardID::TimeUp, [&](int) { called = true; });
    Run(0.5f);
    EXPECT_FALSE(sdk().ShowingFormat().has_value());
    EXPECT_FALSE(called);
}

TEST_F(AdsManagerTest, InterstitialsAreCappedByGameTime) {
    Initialise();
    // The first interstitial opens 1.5 s into the run, so the 30 s gap does not hold back the
    // first one.
    ads.ShowInter();
    Run(0.1f);
    ASSERT_EQ(sdk().ShowingFormat(), AdFormat::Interstitial);
    sdk().CloseNow();
    Run(9.9f);  // the next one is loaded by now
    // Proves that an ad is loaded, so the refusal that follows comes from the capping and not from
    // an empty slot.
    ASSERT_TRUE(ads.IsInterAvailable());
    ads.ShowInter();
    Run(0.1f);
    EXPECT_FALSE(sdk().ShowingFormat().has_value()) << "10 s after the first";

    // The frames still run at scale 0, but game time stands still. Were the 40 s counted, the gap
    // would be about 50 s, over the 30 s limit, and the next request would open an ad.
    engine::Time::SetTimeScale(0.f);  // a paused game does not age the gap
    Run(40.f);
    engine::Time::SetTimeScale(1.f);
    ads.ShowInter();
    Run(0.1f);
    EXPECT_FALSE(sdk().ShowingFormat().has_value()) << "paused time does not count";

    Run(21.f);  // 31 s of game time after the first
    ads.ShowInter();
    Run(0.1f);
    EXPECT_EQ(sdk().ShowingFormat(), AdFormat::Interstitial);
}

TEST_F(AdsManagerTest, NoInterstitialNorBackFillBeforeTheFirstLevelIsPassed) {
    // Undoes the level passed by the fixture, which brings the level id back to 0, the value at
    // which interstitials are held back.
    ZoneModels::GetData().Owners.clear();
    ASSERT_EQ(ZoneModels::GetLevelId(0), 0);
    Initialise();
    // Capturing starts after the initialisation, so an empty log speaks for ShowInter alone. A
    // back-fill that was asked would leave its "not ready" line, as the next test shows.
    engine::LogCapture log;
    ads.ShowInter();
    Run(0.5f);
    EXPECT_FALSE(sdk().ShowingFormat().has_value());
    EXPECT_TRUE(log.Lines().empty()) << "not even the back-fill is asked";
}

TEST_F(AdsManagerTest, WithNoInterstitialLoadedTheBackFillIsAsked) {
    Run(0.3f);
    // Ends the first load without an ad, so ShowInter finds nothing in the main slot and turns to
    // the back-fill.
    ASSERT_TRUE(sdk().FailLoad(AdFormat::Interstitial));
    engine::LogCapture log;
    ads.ShowInter();
    EXPECT_TRUE(log.Contains("Interstitial ad is not ready yet.")) << "the back-fill has none either";
}

TEST_F(AdsManagerTest, RemovedAdsSuppressAllButWhatThePlayerAsksFor) {
    Initialise();
    // Comes after Initialise on purpose: the banner is already up, which lets the test see that
    // ShowMRect stops before it would hide the banner.
    ZorvSave::RemoveAds();
    ads.ShowInter();
    ads.ShowMRect();
    Run(0.1f);
    EXPECT_FALSE(sdk().ShowingFormat().has_value());
    EXPECT_FALSE(sdk().IsAdViewVisible(AdFormat::MRec));
    EXPECT_TRUE(sdk().IsAdViewVisible(AdFormat::Banner)) << "ShowMRect did not even hide the banner";
    ads.DestroyBanner();
    ads.ShowBanner();
    // HideMRect normally brings the banner back, so it is tried as well as ShowBanner; after the
    // removal neither may restore a destroyed banner.
    ads.HideMRect();
    EXPECT_FALSE(sdk().IsAdViewVisible(AdFormat::Banner));

    // A rewarded video is the player's own choice and stays available. The null callback is a
    // valid argument: nobody is told, but the ad still shows.
    ads.ShowRewardVideo(AdsRewardID::WinReward, nullptr);
    Run(0.1f);
    EXPECT_EQ(sdk().ShowingFormat(), AdFormat::Rewarded);
}

TEST_F(AdsManagerTest, TheMediumRectangleTakesTheBannersPlace) {
    Initialise();
    // Both swaps are checked without a frame in between, so the two views change places within the
    // call.
    ads.ShowMRect();
    EXPECT_TRUE(sdk().IsAdViewVisible(AdFormat::MRec));
    EXPECT_FALSE(sdk().IsAdViewVisible(AdFormat::Banner));
    ads.HideMRect();
    EXPECT_FALSE(sdk().IsAdViewVisible(AdFormat::MRec));
    EXPECT_TRUE(sdk().IsAdViewVisible(AdFormat::Banner));
}

TEST_F(AdsManagerTest, APaidImpressionGoesToAnalyticsTwiceAndToAttributionOnce) {
    Initialise();
    services.analytics().ClearEvents();
    // The attribution list is not cleared, so its length before the show is kept and exactly one
    // more record is expected.
    const std::size_t revenuesBefore = services.attribution().Revenues().size();
    ads.ShowRewardVideo(AdsRewardID::LuckyWheel, nullptr);
    Run(0.1f);

    const auto& events = services.analytics().Events();
    // Pointers into the recorded list; they stay valid because nothing is logged while they are in
    // use.
    std::vector<const engine::sdk::SimulatedAnalytics::LoggedEvent*> impressions;
    for (const auto& e : events)
        if (e.name == "ad_impression_abi" || e.name == "ad_impression") impressions.push_back(&e);
    ASSERT_EQ(impressions.size(), 2u);
    EXPECT_EQ(impressions[0]->name, "ad_impression_abi");
    EXPECT_EQ(impressions[1]->name, "ad_impression");
    EXPECT_EQ(impressions[0]->parameters, impressions[1]->parameters);
    std::vector<std::string> names;
    for (const auto& p : impressions[0]->parameters) names.push_back(p.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    // Indices 3 and 4 follow the name list checked just above: ad_format, then value. Analytics
    // gets the value as a double, while the attribution details carry it as text.
    EXPECT_EQ(impressions[0]->parameters[3].value, engine::sdk::AnalyticsValue{std::string("REWARDED")});
    EXPECT_TRUE(std::holds_alternative<double>(impressions[0]->parameters[4].value));

    const auto& revenues = services.attribution().Revenues();
    ASSERT_EQ(revenues.size(), revenuesBefore + 1);
    const engine::sdk::AttributedRevenue& record = revenues.back();
    EXPECT_EQ(record.currency, "USD");
    // A missing key makes at() throw, which the test framework reports as a failure.
    EXPECT_EQ(record.details.at("placement"), "4");
    EXPECT_EQ(record.details.at("ad_unit_name"), ServiceSettings::Current().RewardUnit);
    EXPECT_EQ(record.details.at("value"), "0.002");
}

TEST_F(AdsManagerTest, FailedLoadsAreRetried) {
    Run(0.3f);
    ASSERT_TRUE(sdk().FailLoad(AdFormat::Interstitial));
    Run(0.1f);
    // Succeeds only if a new request is already pending one frame after the first failure.
    EXPECT_TRUE(sdk().FailLoad(AdFormat::Interstitial)) << "a failed load asks again at once";
    ASSERT_TRUE(sdk().FailLoad(AdFormat::Rewarded));
    Run(0.1f);
    EXPECT_TRUE(sdk().CompleteLoad(AdFormat::Rewarded));
    // The interstitial has now failed twice and is not completed by hand, so only the facade's own
    // retry can make it available within these 10 s.
    Run(10.f);
    EXPECT_TRUE(ads.IsVideoAvailable());
    EXPECT_TRUE(ads.IsInterAvailable());
}

TEST_F(AdsManagerTest, AnEnabledAgainFacadeInitialisesAgainWithoutDoublingItsHandlers) {
    Initialise();
    int initialised = 0;
    // Added after the first initialisation, so the count of 1 belongs to the second one alone.
    ads.MaxInitCallback.Add([&] { ++initialised; });
    object.SetActive(false);
    object.SetActive(true);
    Run(1.f);
    EXPECT_EQ(initialised, 1);
    std::vector<bool> shows;
    ads.AdsShowCallback.Add([&](bool open) { shows.push_back(open); });
    ads.ShowRewardVideo(AdsRewardID::BuySkin, nullptr);
    Run(0.1f);
    // If the second enable had subscribed the ad handlers again, the opening would be reported
    // twice and the list would be {true, true}.
    EXPECT_EQ(shows, std::vector<bool>{true});
}

}  // namespace
