// The game paused under a full-screen advertisement, as the simulated services run it headless
// (the desktop game runs the same services).

#include "engine/sdk/FullScreenAdPause.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/sdk/Services.h"

namespace {

using engine::Time;
using engine::sdk::AdError;
using engine::sdk::AdFormat;
using engine::sdk::AppStateKind;
using engine::sdk::FullScreenAd;
using engine::sdk::SecondAdKind;
using engine::sdk::SimulatedServices;

// Gives the state as text, so that app states and advertisement events can share one ordered log.
const char* Name(AppStateKind kind) {
    return kind == AppStateKind::Background ? "Background" : "Foreground";
}

// Sets up an engine with audio and the simulated services, and logs what they report in the order
// it arrives. App state comes from two sources, told apart by their prefix. Displayed and hidden
// are logged for the mediation's interstitials alone, which is why tests of other formats can
// expect an empty log.
class FullScreenAdPauseTest : public ::testing::Test {
protected:
    FullScreenAdPauseTest() {
        engine.AddSystem(audio);
        engine.AddSystem(services);
        services.appState().AppStateChangedCallback +=
            [this](AppStateKind k) { log.push_back(std::string("app ") + Name(k)); };
        services.secondAds().AppStateChangedCallback +=
            [this](AppStateKind k) { log.push_back(std::string("second sdk ") + Name(k)); };
        auto& events = services.ads().Events(AdFormat::Interstitial);
        events.DisplayedCallback += [this](const std::string&) { log.push_back("displayed"); };
        events.HiddenCallback += [this](const std::string&) { log.push_back("hidden"); };
        services.ads().Initialize();
        services.secondAds().Initialize([] {});
        // One second of engine time, meant to let both SDKs finish initialising before a test body
        // begins.
        Frames(60);
        engine::AudioClips::Register("tune", 30.f);
    }
    // The services are taken out while log still exists. Members are destroyed in reverse order,
    // log before services, and the callbacks write into log. Clips are registered statically,
    // outside the fixture, so they are cleared here to keep them out of the next test.
    ~FullScreenAdPauseTest() override {
        engine.RemoveSystem(services);
        engine::AudioClips::Clear();
    }

    // Each tick gets a fixed 1/60 second, so 60 frames are one second of engine time however fast
    // the test runs.
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) engine.Tick(1.f / 60.f);
    }
    // Returns the log and leaves it empty, so a check sees just what happened since the last call.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    // With playOnAwake off, Play is the one thing that starts the source, and looping keeps it
    // playing however many frames a test runs.
    engine::AudioSource& PlayingTune() {
        auto& source = engine::GameObject::Create("music").AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        source.loop = true;
        source.clip = engine::AudioClip("tune");
        source.Play();
        Frames(2);
        return source;
    }

    // CompleteLoad ends the load at once, without waiting for its delay. A failed ASSERT_TRUE
    // returns from this helper only, and the calling test goes on.
    void ShowInterstitial() {
        services.ads().Load(AdFormat::Interstitial, "inter");
        ASSERT_TRUE(services.ads().CompleteLoad(AdFormat::Interstitial));
        services.ads().Show(AdFormat::Interstitial, "inter");
    }

    engine::Engine engine;
    engine::AudioSystem audio;
    SimulatedServices services;
    std::vector<std::string> log;
};

TEST_F(FullScreenAdPauseTest, GameTimeAndSoundStopUnderAnAdvertisementAndComeBackAsTheyWereAtItsClose) {
    // A scale other than 1 tells a restored value apart from a plain reset to normal speed.
    Time::SetTimeScale(0.5f);  // the game had slowed itself down
    engine::AudioSource& tune = PlayingTune();
    Take();

    ShowInterstitial();
    EXPECT_EQ(Time::timeScale(), 0.f) << "at once, within the call that showed it";
    EXPECT_TRUE(audio.Paused());
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"displayed"})) << "the app stays in the foreground";

    // Both clocks are sampled after the pause began. Nothing may be added to them in the next 60
    // frames, so they are compared exactly, with no tolerance.
    const double gameTime = Time::timeAsDouble();
    const float tuneAt = tune.time();
    Frames(60);
    EXPECT_EQ(Time::timeAsDouble(), gameTime);
    EXPECT_EQ(tune.time(), tuneAt);
    EXPECT_TRUE(tune.isPlaying()) << "the game's own state of the source is left alone";

    // headless, it closes itself after its time
    float scaleAtHidden = -1.f;
    // Samples the scale from inside the close; a remaining -1 would show that the handler never
    // ran. It stays attached and runs again at the second close below, after its value has been
    // checked.
    services.ads().Events(AdFormat::Interstitial).HiddenCallback +=
        [&](const std::string&) { scaleAtHidden = Time::timeScale(); };
    // The limit makes an advertisement that never closes fail the test instead of running on
    // without end.
    ASSERT_TRUE(engine.RunUntil([&] { return !services.ads().ShowingFormat(); }, 10 * 60));
    EXPECT_EQ(Take(), (std::vector<std::string>{"hidden"}));
    EXPECT_EQ(scaleAtHidden, 0.5f) << "the close's handlers already run in the game's time";
    EXPECT_FALSE(audio.Paused());
    Frames(6);
    EXPECT_GT(Time::timeAsDouble(), gameTime);
    EXPECT_GT(tune.time(), tuneAt);

    // game code sets the time scale while one shows (the consent flow does): time stays
    // stopped, and that scale is the one that comes back
    ShowInterstitial();
    Frames(1);
    Time::SetTimeScale(1.f);
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 0.f);
    services.ads().CloseNow();
    // This is the scale set during the pause. Restoring the one in force when the advertisement
    // opened would give 0.5.
    EXPECT_EQ(Time::timeScale(), 1.f);
}

// Puts each kind of full-screen advertisement through the same steps: show, one frame, paused,
// close, running. The table stores closures because the SDKs are used differently: the mediation
// shows by unit name, while the second SDK hands over an object that is then shown.
TEST_F(FullScreenAdPauseTest, EveryFullScreenAdvertisementOfEitherSdkPausesTheGameAndAViewDoesNot) {
    // Lives in the test body because the load callback fills it and the advertisement has to stay
    // alive from Show to its close.
    std::shared_ptr<FullScreenAd> held;
    auto secondSdk = [&](SecondAdKind kind) {
        // kind is captured by value, since the outer lambda's parameter is gone by the time the
        // table calls this one. held outlives the table and can be a reference.
        return [this, &held, kind] {
            auto done = [&held](std::shared_ptr<FullScreenAd> ad, std::optional<AdError>) { held = std::move(ad); };
            if (kind == SecondAdKind::AppOpen)
                services.secondAds().LoadAppOpenAd("open", {}, done);
            else
                services.secondAds().LoadInterstitialAd("inter", {}, done);
            services.secondAds().CompleteLoad(kind);
            ASSERT_TRUE(held);
            held->Show();
        };
    };
    auto mediation = [this](AdFormat format) {
        return [this, format] {
            services.ads().Load(format, "unit");
            ASSERT_TRUE(services.ads().CompleteLoad(format));
            services.ads().Show(format, "unit");
        };
    };
    const struct {
        const char* what;
        std::function<void()> show;
        std::function<bool()> close;
    } cases[] = {
        {"rewarded video", mediation(AdFormat::Rewarded), [this] { return services.ads().CloseNow(); }},
        {"mediation app-open", mediation(AdFormat::AppOpen), [this] { return services.ads().CloseNow(); }},
        {"second SDK app-open", secondSdk(SecondAdKind::AppOpen), [this] { return services.secondAds().CloseNow(); }},
        {"second SDK interstitial", secondSdk(SecondAdKind::Interstitial),
         [this] { return services.secondAds().CloseNow(); }},
    };
    for (const auto& c : cases) {
        Take();
        c.show();
        Frames(1);
        EXPECT_EQ(Time::timeScale(), 0.f) << c.what;
        EXPECT_TRUE(audio.Paused()) << c.what;
        EXPECT_EQ(services.pause().State(), AppStateKind::Foreground) << c.what;
        ASSERT_TRUE(c.close()) << c.what;
        EXPECT_EQ(Time::timeScale(), 1.f) << c.what;
        EXPECT_FALSE(audio.Paused()) << c.what;
        Frames(1);
        EXPECT_TRUE(Take().empty()) << c.what << ": no trip to the background, so no app-open after it";
    }

    // All three views are up together when the scale is checked.
    ASSERT_TRUE(services.ads().ShowTestAd(AdFormat::Banner));
    ASSERT_TRUE(services.ads().ShowTestAd(AdFormat::MRec));
    ASSERT_TRUE(services.secondAds().ShowTestAd(SecondAdKind::Banner));
    Frames(2);
    EXPECT_EQ(Time::timeScale(), 1.f) << "a banner or a medium rectangle leaves the game running";
    EXPECT_TRUE(Take().empty());
}

// The two sources differ in timing. The second SDK hears of a change inside SetWindowAway, while
// the app's own callback waits for the next frame and then gets each change in order, even if the
// window is already back.
TEST_F(FullScreenAdPauseTest, TheWindowGoingAwayIsTheAppGoingToTheBackground) {
    Take();
    services.SetWindowAway(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"second sdk Background"})) << "at once: no frame runs while away";
    services.SetWindowAway(false);
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"second sdk Foreground", "app Background", "app Foreground"}));

    // away and back while an advertisement shows: the game stays paused until it closes
    ShowInterstitial();
    // Delivers the displayed event before the window goes away, which fixes its place at the front
    // of the list below.
    Frames(1);
    services.SetWindowAway(true);
    services.SetWindowAway(false);
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"displayed", "second sdk Background", "second sdk Foreground",
                                                "app Background", "app Foreground"}));
    EXPECT_EQ(Time::timeScale(), 0.f);
    services.ads().CloseNow();
    EXPECT_EQ(Time::timeScale(), 1.f);
}

// Uses the pause object by itself and calls Flush by hand. Showing and closing an advertisement
// leaves nothing to report, while a trip away and back before a single flush is reported as both
// changes and does not cancel out.
TEST(FullScreenAdPauseAlone, OnlyTheWindowSendsTheAppAway) {
    std::vector<AppStateKind> reported;
    engine::sdk::FullScreenAdPause pause([&](AppStateKind k) { reported.push_back(k); });
    pause.SetAdShowing(true);
    pause.SetAdShowing(false);
    pause.Flush();
    EXPECT_TRUE(reported.empty());
    pause.SetWindowAway(true);
    pause.SetWindowAway(false);
    pause.Flush();
    EXPECT_EQ(reported, (std::vector<AppStateKind>{AppStateKind::Background, AppStateKind::Foreground}));
}

}  // namespace
