#include "game/meta/SplashScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsOpenAdsSplashScreen.h"
#include "game/ads/UMP_Admob.h"
#include "game/foundation/GameContext.h"
#include "game/save/GameModels.h"
#include "game/save/SkinModels.h"
#include "game/save/ZorvSave.h"
#include "tests/support/FreshSave.h"
#include "tests/support/HeadlessEngine.h"

namespace {

// Frames of 1/64 s: game time adds up exactly.
constexpr float kFrame = 1.f / 64.f;
// A routine resumes, a tween ends and a requested scene loads at frame boundaries: a check just
// after a moment leaves this much room.
constexpr double kSlack = 4 * kFrame;
constexpr const char* kRecordKey = "zorvConfig";

// The splash scene as the game opens it: the start's app-open module (without an advertising
// SDK, so the test says when its advertisement closes) and the consent module on an object that
// survives, then the splash with its bar. The game scene only counts its loads.
class SplashSceneTest : public ::testing::Test {
protected:
    SplashSceneTest() {
        zorv::test::FreshSave(1);
        ZorvSave::Init();  // as the game's boot runs it before the first scene
        engine::Application::SetTargetFrameRate(-1);
        engine.RegisterScene("SplashScene", [this] { Build(); });
        engine.RegisterScene("GameScene", [this] { ++gameSceneLoads; });
    }
    ~SplashSceneTest() override { GameContext::IsSplashScreen = false; }

    void Build() {
        engine::LifecycleBatch batch;
        engine::GameObject& services = engine::GameObject::Create("Services");
        auto& aoa = services.AddComponent<AdsOpenAdsSplashScreen>();
        aoa.IsOff = true;
        aoa.Session = 2;
        aoa.TimeNoAoa = timeAoa;  // the first start: no advertisement may show yet
        services.AddComponent<UMP_Admob>();
        engine::DontDestroyOnLoad(services);
        module = &aoa;

        engine::GameObject& go = engine::GameObject::Create("Splash");
        auto& s = go.AddComponent<SplashScene>();
        s.IsTest = isTest;
        s.IsTestFull = isTestFull;
        engine::GameObject& barObject = engine::GameObject::Create("Bar");
        barObject.transform().SetParent(&go.transform(), false);
        s.Bar = &barObject.AddComponent<engine::Image>();
        // Kept across the load so that a second request for the game scene would show.
        engine::DontDestroyOnLoad(go);
        splash = &s;
    }

    // Opens the splash scene and runs its first frame.
    void Open() {
        engine.LoadScene("SplashScene");
        engine.Tick(kFrame);
        _openedAt = engine::Time::timeAsDouble();
        ASSERT_TRUE(splash);
    }
    // Game seconds since the splash's first frame.
    double Elapsed() const { return engine::Time::timeAsDouble() - _openedAt; }
    void RunUntil(double seconds) {
        while (Elapsed() + 1e-9 < seconds) engine.Tick(kFrame);
    }
    void RunFor(double seconds) { RunUntil(Elapsed() + seconds); }
    float BarScale() const { return splash->Bar->transform().localScale().x; }
    void Close() { module->OpenAdsShowCallback(OpenAdsStatus::Close); }

    zorv::test::HeadlessEngine engine;
    bool isTest = false;
    bool isTestFull = false;
    float timeAoa = 2.f;
    int gameSceneLoads = 0;
    engine::Ref<SplashScene> splash;
    engine::Ref<AdsOpenAdsSplashScreen> module;

private:
    double _openedAt = 0.0;
};

TEST_F(SplashSceneTest, TheBarFillsOverTheAdvertisementsTimeThenTheGameSceneLoadsOnce) {
    Open();
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_TRUE(GameContext::IsSplashScreen);
    EXPECT_EQ(splash->Ratio(), 0.f);

    // 0.1 s of rest, then linear over GetTimeAoa() = 2 s
    RunUntil(0.1 + 1.0);
    EXPECT_NEAR(splash->Ratio(), 0.5f, 0.02f);
    // set every frame before the fill moves on: a frame behind at most
    EXPECT_NEAR(BarScale(), splash->Ratio(), kFrame / 2.f + 1e-4f) << "the bar shows the progress";
    EXPECT_TRUE(GameContext::IsSplashScreen);

    RunUntil(2.1 + kSlack);
    EXPECT_EQ(splash->Ratio(), 1.f);
    EXPECT_FALSE(GameContext::IsSplashScreen) << "the flag drops as the bar completes";
    EXPECT_EQ(gameSceneLoads, 0) << "0.1 s after the bar, not at once";

    RunUntil(2.2 + kSlack);
    EXPECT_EQ(gameSceneLoads, 1);
    EXPECT_TRUE(splash->IsLoadScene());
    RunFor(3.0);
    EXPECT_EQ(gameSceneLoads, 1);
}

TEST_F(SplashSceneTest, AnAdvertisementClosingHalfWayFillsTheBarAndLeavesAtOnceAndOnlyOnce) {
    Open();
    RunUntil(0.1 + 1.0);
    ASSERT_LT(splash->Ratio(), 0.6f);
    Close();
    EXPECT_EQ(splash->Ratio(), 1.f);
    EXPECT_FALSE(GameContext::IsSplashScreen);
    EXPECT_TRUE(splash->FillTween().IsActive() && !splash->FillTween().IsPlaying()) << "the fill is paused";

    RunFor(0.1 - kFrame);
    EXPECT_EQ(BarScale(), 1.f);
    EXPECT_EQ(gameSceneLoads, 0);
    RunFor(kSlack);
    EXPECT_EQ(gameSceneLoads, 1) << "0.1 s after the close";
    // past the end the fill would have had: the paused fill never completes
    RunUntil(4.0);
    EXPECT_EQ(gameSceneLoads, 1);
    EXPECT_EQ(splash->Ratio(), 1.f);
}

TEST_F(SplashSceneTest, AnAdvertisementClosingAfterTheBarCompletedRequestsTheGameSceneOnce) {
    Open();
    // the bar has just completed: its leave routine waits
    RunUntil(2.1 + kSlack);
    ASSERT_FALSE(GameContext::IsSplashScreen);
    ASSERT_EQ(gameSceneLoads, 0);
    Close();
    RunFor(1.0);
    EXPECT_EQ(gameSceneLoads, 1);
    // and once more when the game scene is already up
    Close();
    RunFor(1.0);
    EXPECT_EQ(gameSceneLoads, 1);
}

TEST_F(SplashSceneTest, OtherStatusesOfTheAdvertisementDoNotEndTheSplashEarly) {
    Open();
    RunUntil(0.5);
    for (OpenAdsStatus status : {OpenAdsStatus::Show, OpenAdsStatus::Failed, OpenAdsStatus::Loaded})
        module->OpenAdsShowCallback(status);
    RunUntil(2.0);
    EXPECT_LT(splash->Ratio(), 1.f);
    EXPECT_TRUE(GameContext::IsSplashScreen);
    EXPECT_EQ(gameSceneLoads, 0);
    RunUntil(2.3);
    EXPECT_EQ(gameSceneLoads, 1);
}

TEST_F(SplashSceneTest, WithNoTimeForTheAdvertisementTheBarCompletesRightAfterTheFirstRest) {
    timeAoa = 0.f;
    Open();
    RunUntil(0.1 - kFrame);
    EXPECT_EQ(splash->Ratio(), 0.f);
    EXPECT_TRUE(GameContext::IsSplashScreen);
    RunUntil(0.1 + kFrame);
    EXPECT_EQ(splash->Ratio(), 1.f);
    EXPECT_FALSE(GameContext::IsSplashScreen);
    RunUntil(0.2 + kSlack);
    EXPECT_EQ(gameSceneLoads, 1);
}

TEST_F(SplashSceneTest, LeavingStopsALateAdSdkStartFromBringingUpTheAdvertisement) {
    Open();
    int late = 0;
    UMP_Admob::Instance().AoAInitCallback.Add([&] { ++late; });
    RunUntil(2.1 + kSlack);
    EXPECT_EQ(UMP_Admob::Instance().AoAInitCallback.Count(), 1u) << "still listening while the bar waits";
    RunUntil(2.2 + kSlack);
    EXPECT_TRUE(UMP_Admob::Instance().AoAInitCallback.Empty());
    UMP_Admob::Instance().AoAInitCallback.Invoke();
    EXPECT_EQ(late, 0);
}

// What a start makes of a store that holds progress, for each pair of test switches.
struct StartCase {
    const char* what;
    bool isTest;
    bool isTestFull;
    bool progressKept;
    int ownedSkins;
    int startsCounted;
};

class SplashSceneStart : public SplashSceneTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(SplashSceneStart, TheRecordStartsAsTheSwitchesSay) {
    const StartCase& c = GetParam();
    const std::string firstRecord = engine::Prefs::GetString(kRecordKey);
    // an earlier run: five starts, a skin bought, a name typed
    engine::Prefs::SetInt(AdsOpenAdsSplashScreen::kSessionKey, 5);
    SkinModels::Buy(3);
    engine::Prefs::SetString("player_note", "kept?");
    const std::string progressed = engine::Prefs::GetString(kRecordKey);
    ASSERT_NE(progressed, firstRecord);

    isTest = c.isTest;
    isTestFull = c.isTestFull;
    Open();
    EXPECT_EQ(engine::Prefs::GetInt(AdsOpenAdsSplashScreen::kSessionKey), c.startsCounted);
    EXPECT_EQ(engine::Prefs::HasKey("player_note"), c.progressKept);
    if (c.progressKept) EXPECT_EQ(engine::Prefs::GetString(kRecordKey), progressed) << "nothing granted twice";
    if (c.isTest && !c.isTestFull)
        EXPECT_EQ(engine::Prefs::GetString(kRecordKey), firstRecord) << "the starting kit anew";
    int owned = 0;
    for (int id = 0; id <= 20; ++id) owned += SkinModels::IsBuy(id) ? 1 : 0;
    EXPECT_EQ(owned, c.ownedSkins);
    EXPECT_TRUE(ZorvSave::ZorvConfig().IsFirst);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplashSceneStart,
    ::testing::Values(StartCase{"NormalStartKeepsTheProgress", false, false, true, 2, 6},
                      StartCase{"IsTestMakesEveryStartAFirstStart", true, false, false, 1, 1},
                      StartCase{"IsTestWithIsTestFullStartsTheTestProfile", true, true, false, 21, 1},
                      // the boot has started the record already: the test profile is for a cleared store
                      StartCase{"IsTestFullAloneLeavesAStartedRecord", false, true, true, 2, 6}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.what); });

}  // namespace
