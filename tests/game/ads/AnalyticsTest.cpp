/*
 * Checks how game events turn into analytics events and what happens to them when the service is
 * not ready, fails its dependency check, throws or is not installed. Some events go out at once,
 * others only once FirebaseExecute has finished its start-up over several frames and set a static
 * flag. The fixture clears that flag before and after each test, so that no test inherits
 * readiness from another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/Services.h"
#include "game/ads/FirebaseExecute.h"
#include "game/ads/GameAnalytic.h"

using engine::sdk::AnalyticsParameter;
using engine::sdk::DependencyStatus;

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        FirebaseExecute::isFirebaseInitialized = false;
        engine::sdk::Services::Install(services.View());
        engine.AddSystem(services);
    }
    // The system is taken out while both engine and services still live; the services are
    // destroyed first.
    ~AnalyticsTest() override {
        engine.RemoveSystem(services);
        engine::sdk::Services::Install({});
        FirebaseExecute::isFirebaseInitialized = false;
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10.f + 0.5f); ++i) engine.Tick(0.1f);
    }
    engine::sdk::SimulatedAnalytics& analytics() { return services.analytics(); }

    engine::Engine engine;
    engine::sdk::SimulatedServices services;
};

TEST_F(AnalyticsTest, EventsCarryTheirNamesAndParameters) {
    // Sent with the ready flag still false: these three do not wait for it. Play and Lose put
    // their numbers into the event name, as in Play_2_15, while WatchAds has a fixed name and
    // carries its number as a parameter.
    GameAnalytic::Play(2, 15);
    GameAnalytic::Lose(0, 3);
    GameAnalytic::WatchAds(13);
    ASSERT_EQ(analytics().EventNames(), (std::vector<std::string>{"Play_2_15", "Lose_0_3", "WatchAds"}));
    EXPECT_TRUE(analytics().Events()[0].parameters.empty());
    EXPECT_EQ(analytics().Events()[2].parameters, (std::vector<AnalyticsParameter>{{"AdsSuccess", std::int64_t{13}}}));
}

TEST_F(AnalyticsTest, ReadyOnlyEventsAreDroppedUntilAnalyticsIsReady) {
    GameAnalytic::InterAds();
    GameAnalytic::OpenAds();
    GameAnalytic::BackFill();
    // Of the three calls only the back-fill one gets through, as it does not look at the ready
    // flag.
    EXPECT_EQ(analytics().EventNames(), std::vector<std::string>{"i_backfill"});

    engine::GameObject::Create("Analytics").AddComponent<FirebaseExecute>();
    engine::LogCapture log;
    Run(1.f);
    EXPECT_TRUE(FirebaseExecute::isFirebaseInitialized);
    EXPECT_TRUE(analytics().IsCollectionEnabled());
    EXPECT_TRUE(log.Contains("Enabling data collection."));
    EXPECT_TRUE(log.Contains("Firebase Messaging Initialized"));
    ASSERT_NE(FirebaseExecute::RemoteData, nullptr);
    EXPECT_EQ(FirebaseExecute::RemoteData->TimeShowInter, 0);
    GameAnalytic::InterAds();
    EXPECT_EQ(analytics().EventNames().back(), "i_inter");
}

TEST_F(AnalyticsTest, AFailedDependencyCheckLeavesAnalyticsOffForTheRun) {
    // Set before the component exists, so that its check already meets the missing dependency.
    analytics().SetDependencyStatus(DependencyStatus::UnavailableMissing);
    engine::LogCapture log;
    FirebaseExecute& execute = engine::GameObject::Create("Analytics").AddComponent<FirebaseExecute>();
    Run(1.f);
    EXPECT_FALSE(FirebaseExecute::isFirebaseInitialized);
    EXPECT_EQ(execute.dependencyStatus, DependencyStatus::UnavailableMissing);
    EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: "));
    GameAnalytic::RewardAds();
    // RewardAds is one of the events that need the flag, so after a failed check it is dropped
    // without reaching the service.
    EXPECT_TRUE(analytics().EventNames().empty());
}

TEST_F(AnalyticsTest, AThrowingServiceLeavesTheGameRunningWithOneLinePerEvent) {
    // Makes logging throw. The exception is caught for each event and its text logged, so two
    // events give two lines and the second is still tried after the first has failed.
    analytics().FailLogging("service down");
    engine::LogCapture log;
    GameAnalytic::Play(0, 1);
    GameAnalytic::Rate5();
    int lines = 0;
    for (const auto& line : log.Lines()) lines += line.text == "service down" ? 1 : 0;
    EXPECT_EQ(lines, 2);
}

TEST(AnalyticsWithoutServices, EventsAreLoggedAsFailuresAndGoNowhere) {
    // An empty set of services stands for a game without any SDK; an event then costs one log line
    // and the caller goes on.
    engine::sdk::Services::Install({});
    engine::LogCapture log;
    GameAnalytic::Play(0, 0);
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
