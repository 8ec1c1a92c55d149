/*
 * Follows the app open ad of the game's start, from counting the start in the stored preferences
 * to the one showing allowed in a run. Loading a scene builds the consent module and the splash
 * module; once the SDK is ready the ad is requested, and on arrival it shows on the splash or
 * waits for the next return to the foreground. Start count, session threshold, active scene and
 * splash flag decide which. Each test sets these before it loads the scene, because the module
 * reads them as it starts.
 */
#include "game/ads/AdsOpenAdsSplashScreen.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/store/SettingsStore.h"
#include "game/ads/UMP_Admob.h"
#include "game/foundation/GameContext.h"
#include "game/save/GameModels.h"
#include "tests/game/ads/SecondAdsTest.h"

using engine::sdk::AppStateKind;
using engine::sdk::SecondAdKind;

namespace {

constexpr const char* kShowOnSplash =
    "QKG (AdsOpenAdsSplashScreen) - (RequestAndShowStartGame) - Show On Splash Screen";

// The splash module in a scene of its own, with the consent module, as the game starts.
class AdsOpenAdsSplashScreenTest : public zorv::test::SecondAdsTest {
protected:
    AdsOpenAdsSplashScreenTest() {
        for (const char* scene : {"SplashScene", "MenuScene"}) {
            // The builder runs when the scene is loaded, not here, so changes a test makes to
            // session or isOff before StartIn still reach the module. Both scenes get the same
            // objects and differ only in name.
            engine.RegisterScene(scene, [this] {
                engine::GameObject::Create("Consent").AddComponent<UMP_Admob>();
                auto& s = engine::GameObject::Create("AoA").AddComponent<AdsOpenAdsSplashScreen>();
                s.AdUnitId = "splash-unit";
                s.Session = session;
                s.IsOff = isOff;
                // Three different times, so GetTimeAoa shows which rule applied: 2 s while the
                // start count is below the session, otherwise 5 s on the first start ever and 4 s
                // on later ones.
                s.TimeSessionFirst = 5.f;
                s.TimeSessionContinue = 4.f;
                s.TimeNoAoa = 2.f;
                s.OpenAdsShowCallback.Add([this](OpenAdsStatus st) { statuses.push_back(st); });
                splash = &s;
            });
        }
        GameContext::IsSplashScreen = true;
    }
    // The flag is static and would otherwise stay set for tests of other fixtures.
    ~AdsOpenAdsSplashScreenTest() override { GameContext::IsSplashScreen = false; }

    // Starts the game in `scene`, runs its first frame.
    void StartIn(const std::string& scene = "SplashScene") {
        engine.LoadScene(scene);
        Run(0.1f);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(splash);
    }

    int session = 2;
    bool isOff = false;
    engine::Ref<AdsOpenAdsSplashScreen> splash;
    std::vector<OpenAdsStatus> statuses;
};

// One start of the game: what was stored before it, the conditions it meets, and the wait and
// showing expected from them.
struct StartCase {
    const char* what;
    // Empty means that the key was never written, as on a fresh install, and the count then begins
    // at 0.
    std::optional<int> storedStarts;  // before this start
    int session;
    const char* scene;
    bool splashFlag;  // the splash scene has not moved on yet
    float timeAoa;
    bool showsOnSplash;
    // Lets the test framework print the case by its name instead of its raw bytes.
    friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.what; }
};

class AdsOpenAdsSplashStart : public AdsOpenAdsSplashScreenTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(AdsOpenAdsSplashStart, CountsTheStartAndShowsOnTheSplashFromTheSessionOn) {
    const StartCase& c = GetParam();
    // Written before the scene loads, since the module raises the stored count as it starts: 1
    // stored makes this the second start.
    if (c.storedStarts) engine::Prefs::SetInt(AdsOpenAdsSplashScreen::kSessionKey, *c.storedStarts);
    session = c.session;
    GameContext::IsSplashScreen = c.splashFlag;
    StartIn(c.scene);
    const int starts = c.storedStarts.value_or(0) + 1;
    EXPECT_EQ(engine::Prefs::GetInt(AdsOpenAdsSplashScreen::kSessionKey), starts);
    EXPECT_EQ(splash->IsSessionFirst(), starts == 1);
    EXPECT_FLOAT_EQ(splash->GetTimeAoa(), c.timeAoa);

    RunUntilSdkReady();
    EXPECT_EQ(Count("QKG - Init - (AdsOpenAdsSplashScreen)"), 1);
    Run(1.1f);
    EXPECT_TRUE(splash->HasAd());
    EXPECT_EQ(Count("QKG (AdsOpenAdsSplashScreen) - (RequestAndShowStartGame) - Success: simulated response for "
                    "splash-unit"),
              1);
    // The ad is loaded in every case; only the decision to show it on the splash differs.
    EXPECT_EQ(Count(kShowOnSplash), c.showsOnSplash ? 1 : 0);
    EXPECT_EQ(sdk().IsShowing(), c.showsOnSplash);
}

// SecondStart traced: 1 stored becomes 2, which reaches session 2, so the wait is 4 s and the ad
// shows. FirstStartEverBeforeTheSession makes 1, below 2, so the wait is 2 s and nothing shows.
// The last two cases reach the session but fail on the flag or on the scene. The names become test
// names and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsOpenAdsSplashStart,
    ::testing::Values(StartCase{"FirstStartEverBeforeTheSession", std::nullopt, 2, "SplashScene", true, 2.f, false},
                      StartCase{"FirstStartEverWithSessionOne", std::nullopt, 1, "SplashScene", true, 5.f, true},
                      StartCase{"SecondStart", 1, 2, "SplashScene", true, 4.f, true},
                      StartCase{"TheSplashHasMovedOn", 1, 2, "SplashScene", false, 4.f, false},
                      StartCase{"AnotherSceneIsActive", 4, 2, "MenuScene", true, 4.f, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AdsOpenAdsSplashScreenTest, NotShownOnTheSplashItShowsAtTheNextReturnAndIsTheOnlyOneOfTheRun) {
    StartIn();  // the first start: too early for the splash
    RunUntilSdkReady();
    Run(1.1f);
    ASSERT_TRUE(splash->HasAd());
    ASSERT_FALSE(sdk().IsShowing());

    sdk().SetAppState(AppStateKind::Background);
    Run(0.1f);
    EXPECT_FALSE(sdk().IsShowing());
    // The return to the foreground triggers the show; going to the background alone did nothing.
    sdk().SetAppState(AppStateKind::Foreground);
    Run(0.1f);
    EXPECT_TRUE(sdk().IsShowing()) << "at once, on the main thread";
    Run(0.1f);
    EXPECT_EQ(Count("App open ad full screen content opened."), 1);
    EXPECT_TRUE(HasEvent("i_open_ads"));
    EXPECT_TRUE(statuses.empty()) << "the opening is not reported";

    ASSERT_TRUE(sdk().CloseNow());
    EXPECT_EQ(statuses, std::vector<OpenAdsStatus>{OpenAdsStatus::Close});
    // Closing drops the ad, so the second return has nothing to show, and the unchanged count of
    // init lines proves that no other was requested.
    EXPECT_FALSE(splash->HasAd());
    sdk().SetAppState(AppStateKind::Background);
    sdk().SetAppState(AppStateKind::Foreground);
    Run(3.f);
    EXPECT_EQ(Count("QKG - Init - (AdsOpenAdsSplashScreen)"), 1) << "no second one this run";
    EXPECT_FALSE(sdk().IsShowing());
}

TEST_F(AdsOpenAdsSplashScreenTest, InTheRegionItNeverShows) {
    GameModels::SetCountryCode("RU");
    // 3 stored makes the fourth start, which would show on the splash, so the region is the only
    // thing that holds the ad back.
    engine::Prefs::SetInt(AdsOpenAdsSplashScreen::kSessionKey, 3);
    StartIn();
    RunUntilSdkReady();
    Run(1.1f);
    EXPECT_EQ(LineAfter(kShowOnSplash), "True||False||simulated response for splash-unit||False||False || True");
    EXPECT_EQ(LineAfter("True||False||simulated response for splash-unit||False||False || True"),
              "App open ad is not ready yet.");
    sdk().SetAppState(AppStateKind::Foreground);
    Run(0.2f);
    EXPECT_FALSE(sdk().IsShowing());
    // One line from the try on the splash and one from the return to the foreground: both ways
    // pass the same check.
    EXPECT_EQ(Count("App open ad is not ready yet."), 2);
}

TEST_F(AdsOpenAdsSplashScreenTest, AFailedLoadOrShowEndsItForTheRun) {
    engine::Prefs::SetInt(AdsOpenAdsSplashScreen::kSessionKey, 3);
    StartIn();
    RunUntilSdkReady();
    ASSERT_TRUE(sdk().FailLoad(SecondAdKind::AppOpen));
    EXPECT_EQ(Count("QKG (AdsOpenAdsSplashScreen) - (RequestAndShowStartGame) - Failed: No fill"), 1);
    Run(5.f);
    // False means that no request is pending, even 5 s after the failure.
    EXPECT_FALSE(sdk().CompleteLoad(SecondAdKind::AppOpen)) << "no retry";

    // Asked by hand, since the module does not retry. The failure is armed before the frames run,
    // because the ad loads and tries to show within them.
    splash->RequestAndShowStartGame();
    sdk().FailNextShow();
    Run(1.2f);
    EXPECT_TRUE(HasError("App open ad failed to open full screen content with error : Simulated display failure"));
    EXPECT_EQ(statuses, std::vector<OpenAdsStatus>{OpenAdsStatus::Failed});
    EXPECT_FALSE(splash->HasAd());
    EXPECT_FALSE(splash->IsShowingAd());
}

TEST_F(AdsOpenAdsSplashScreenTest, OffItStillCountsTheStartButAsksForNothing) {
    isOff = true;
    StartIn();
    EXPECT_EQ(engine::Prefs::GetInt(AdsOpenAdsSplashScreen::kSessionKey), 1);
    RunUntilSdkReady();
    Run(2.f);
    EXPECT_EQ(Count("QKG - Init - (AdsOpenAdsSplashScreen)"), 0);
    // When off, the module does not listen to the app state either, so no later return can bring
    // up an ad.
    EXPECT_EQ(sdk().AppStateChangedCallback.Count(), 0u);
}

}  // namespace
