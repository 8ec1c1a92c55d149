/*
 * Drives the consent flow against simulated services and records what it reports. The fixture
 * subscribes to the four release callbacks and the status callback, and a test then arranges the
 * consent service, activates the object and ticks the engine. The outcomes differ in what follows:
 * an error in the update or the form still initialises the second SDK and releases all four
 * modules, while a refusal releases none. Game time has to run again at the end of each finished
 * flow.
 */
#include "game/ads/UMP_Admob.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdk/Services.h"
#include "game/ads/ServiceSettings.h"

using engine::sdk::DebugGeography;

namespace {

// The consent flow over the simulated consent service and second ad SDK. The object is made
// inactive first so a test can set it up before the flow starts.
class UmpTest : public ::testing::Test {
protected:
    UmpTest() {
        // The services go in before any test activates the object, since the flow looks for them
        // as soon as it starts.
        engine::sdk::Services::Install(services.View());
        engine.AddSystem(services);
        object.SetActive(false);
        ump.AoAInitCallback.Add([this] { released.push_back("aoa"); });
        ump.AdmobInitCallback.Add([this] { released.push_back("admob"); });
        ump.BackfillInitCallback.Add([this] { released.push_back("backfill"); });
        ump.AdmobBannerCallback.Add([this] { released.push_back("banner"); });
        ump.UmpCallback.Add([this](UMPStatus s) { statuses.push_back(s); });
    }
    // The installed view and the engine's system both refer to the services member, so they are
    // withdrawn before the members are destroyed. The time scale is global and a form sets it to
    // 0; a test that ended early would otherwise leave later tests frozen.
    ~UmpTest() override {
        engine.RemoveSystem(services);
        engine::sdk::Services::Install({});
        engine::Time::SetTimeScale(1.f);
    }
    void Run(float seconds) {
        // The added 0.5 rounds to the nearest tick, so that float error cannot drop one: Run(2.f)
        // gives 20 ticks of 0.1 s.
        for (int i = 0; i < static_cast<int>(seconds * 10.f + 0.5f); ++i) engine.Tick(0.1f);
    }
    // The order counts as well: the comparisons with released expect the callbacks to fire in this
    // sequence.
    const std::vector<std::string> allFour{"aoa", "admob", "backfill", "banner"};

    engine::Engine engine;
    engine::sdk::SimulatedServices services;
    engine::GameObject& object = engine::GameObject::Create("Consent");
    UMP_Admob& ump = object.AddComponent<UMP_Admob>();
    std::vector<std::string> released;
    std::vector<UMPStatus> statuses;
};

TEST_F(UmpTest, AnUpdateErrorStillInitialisesTheSecondSdkAtNormalSpeed) {
    services.consent().FailNextUpdate("no network");
    engine::LogCapture log;
    object.SetActive(true);
    Run(2.f);
    EXPECT_TRUE(log.Contains("QKG ERROR 1: no network"));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    // No ShowPopup comes first, because the update fails before a form is reached.
    EXPECT_EQ(statuses, std::vector<UMPStatus>{UMPStatus::Failed});
    EXPECT_TRUE(ump.IsLoaded());
    EXPECT_TRUE(log.Contains("QKG Admob Init Success"));
    EXPECT_EQ(released, allFour);
}

TEST_F(UmpTest, AFormStopsGameTimeUntilItIsAnswered) {
    services.consent().SetDeviceInEea(true);
    engine::LogCapture log;
    object.SetActive(true);
    Run(1.f);
    ASSERT_TRUE(services.consent().IsFormShowing());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_EQ(statuses, std::vector<UMPStatus>{UMPStatus::ShowPopup});
    EXPECT_TRUE(released.empty());

    services.consent().AnswerForm(true);
    Run(1.f);
    EXPECT_TRUE(log.Contains("QKG REQUEST ADS"));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(statuses, (std::vector<UMPStatus>{UMPStatus::ShowPopup, UMPStatus::CanRequestAds}));
    EXPECT_EQ(released, allFour);
}

TEST_F(UmpTest, DebugModeAsksAsFromTheEeaWithTheTestDevices) {
    ump.IsDebug = true;
    engine::LogCapture log;
    object.SetActive(true);
    // No tick has run yet, so this line and the request below are made during SetActive itself.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().front().text, "QKG - START UMP (Debug) True");
    const engine::sdk::ConsentRequest& request = services.consent().LastRequest();
    ASSERT_TRUE(request.debug.has_value());
    EXPECT_EQ(request.debug->geography, DebugGeography::Eea);
    EXPECT_EQ(request.debug->testDeviceIds, ServiceSettings::Current().ConsentTestDeviceIds);
    EXPECT_FALSE(request.tagForUnderAgeOfConsent);
}

TEST_F(UmpTest, AFormErrorIsAFailureThatDoesNotBlockTheSecondSdk) {
    services.consent().SetDeviceInEea(true);
    services.consent().FailNextForm("form broke");
    engine::LogCapture log;
    object.SetActive(true);
    Run(2.f);
    EXPECT_TRUE(log.Contains("QKG ERROR 2: form broke"));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    // ShowPopup is reported before the form's error arrives, so listeners see both, in this order.
    EXPECT_EQ(statuses, (std::vector<UMPStatus>{UMPStatus::ShowPopup, UMPStatus::Failed}));
    EXPECT_EQ(released, allFour);
}

TEST_F(UmpTest, ARefusedConsentReportsNothingButLetsTheGameRun) {
    services.consent().SetDeviceInEea(true);
    object.SetActive(true);
    Run(1.f);
    ASSERT_TRUE(services.consent().IsFormShowing());
    services.consent().AnswerForm(false);
    Run(2.f);
    // Listeners get no second status after a refusal. Code that waits for Failed or CanRequestAds
    // would wait on, so the restored time scale is the only sign here that the flow ended.
    EXPECT_EQ(statuses, std::vector<UMPStatus>{UMPStatus::ShowPopup});
    EXPECT_FALSE(ump.IsLoaded());
    EXPECT_TRUE(released.empty());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

}  // namespace
