/*
 * Runs the whole desktop game offscreen and checks start-up, keyboard play, ads, pausing, drawing
 * and the program's command line. The tests that start the app step frames until a state is
 * reached, feed in keys, and then read the game's singletons or the simulated services. The
 * drawing test renders the same moment with parts switched off and counts the pixels that change.
 * The last test starts the built program through the shell instead and judges it by its exit
 * status and the file it leaves.
 */
#include "game/desktop/DesktopApp.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <stb_image.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DesktopHost.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/sdk/Services.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "game/boot/GameBoot.h"
#include "game/hud/UI_MissionCollect.h"
#include "game/hud/UI_PlayerCount.h"
#include "game/hud/UI_TimerGame.h"
#include "game/hud/UI_TimerStart.h"
#include "game/play/GameManager.h"
#include "game/play/Mission.h"
#include "game/play/P_Controller.h"
#include "game/popups/PopupPause.h"
#include "game/popups/PopupTimeUp.h"
#include "game/sim/autopilot/P_Autopilot.h"
#include "tests/support/OffscreenGameTest.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

class DesktopAppTest : public zorv::test::OffscreenGameTest {
protected:
    DesktopAppTest() : OffscreenGameTest(kWidth, kHeight) {}

    // Goes through _app, so a test has to start the app before calling this.
    engine::Renderer& renderer() { return _app->host().renderer(); }
};

// Pixels of `rect` (screen pixels, clipped to the image) where the two frames differ clearly.
int ChangedPixels(const engine::RgbaImage& a, const engine::RgbaImage& b, const engine::Rect& rect) {
    int changed = 0;
    // Clipping can leave an empty range, in which case the loops do not run and the result is 0.
    // The bounds come from `a` alone, so `b` must be at least as large.
    const int x0 = std::max(0, int(rect.x)), y0 = std::max(0, int(rect.y));
    const int x1 = std::min(a.width, int(rect.x + rect.width)), y1 = std::min(a.height, int(rect.y + rect.height));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const auto p = a.At(x, y), q = b.At(x, y);
            // The three colour differences are added up. A change of 16 in each channel gives 48
            // and is not counted, while 17, 16 and 16 give 49 and is.
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 48) ++changed;
        }
    }
    return changed;
}

// How much of `label`'s screen box its text paints: the box drawn with the label, then without.
int PixelsPaintedBy(engine::Renderer& renderer, engine::Text& label, engine::Rect* box) {
    // A label without a screen rectangle counts as painting nothing, and `box` is then left
    // untouched.
    const auto rect = engine::UILayout::ScreenRect(label.gameObject());
    if (!rect) return 0;
    *box = *rect;
    // Both pictures are drawn without stepping a frame in between, so the game stands still and
    // the label is the only thing that differs.
    renderer.Draw();
    const engine::RgbaImage with = renderer.ReadPixels();
    label.SetEnabled(false);
    renderer.Draw();
    const engine::RgbaImage without = renderer.ReadPixels();
    // Switched on again so that the next label and the later pictures are not measured with this
    // one missing.
    label.SetEnabled(true);
    return ChangedPixels(with, without, *rect);
}

TEST_F(DesktopAppTest, OpensOnTheHomeMenuWithTheFirstLevelBehindItForKeyboardPlay) {
    // False starts the game without the autopilot, which is why the player is expected to have no
    // P_Autopilot further down.
    StartApp(false);
    ASSERT_TRUE(StepUntil([&] { return _app->HomeMenuShown(); }, kStartUpFrames));
    EXPECT_EQ(_app->engine().ActiveSceneName(), "GameScene");
    EXPECT_NE(engine::FindObjectOfType<Mission>(), nullptr) << "Level_0_0 is loaded behind the menu";
    ASSERT_NE(_app->TouchToPlayButton(), nullptr);
    P_Controller* player = engine::FindObjectOfType<P_Controller>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsKeyboard());
    EXPECT_EQ(player->gameObject().GetComponent<P_Autopilot>(), nullptr) << "no one plays for the player unasked";
    EXPECT_FALSE(_app->WantsMouseLook()) << "the cursor stays free on the menu";

    _app->StepFrames(30);
    EXPECT_TRUE(_app->HomeMenuShown()) << "nothing plays until the player touches to play";
}

TEST_F(DesktopAppTest, SpaceOrEnterOnTheHomeMenuTouchesToPlayAndConfirmsAFirstPlaysTutorial) {
    // The order of the keys matters. Space plays the first time and confirms the tutorial, and
    // Return then starts the app again and expects it to stay away.
    for (engine::KeyCode key : {engine::KeyCode::Space, engine::KeyCode::Return}) {
        StartApp(false);
        // the second start may show the splash's app-open advertisement: the player closes it
        ASSERT_TRUE(StepUntil(
            [&] {
                // Done inside the condition, so the ad is closed while the wait for the menu goes
                // on. Otherwise the wait could run out under it.
                if (_app->boot().Services()->secondAds().IsShowing()) _app->boot().Services()->secondAds().CloseNow();
                return _app->HomeMenuShown();
            },
            kStartUpFrames));
        // The key stays down for one stepped frame, so the game gets a frame in which to see it
        // pressed.
        const auto tap = [&] {
            engine::InputSystem::Current().KeyDown(key);
            _app->StepFrames(1);
            engine::InputSystem::Current().KeyUp(key);
        };
        tap();
        ASSERT_TRUE(StepUntil([&] { return !_app->HomeMenuShown(); }, 3));
        GameManager* manager = engine::FindObjectOfType<GameManager>();
        ASSERT_NE(manager, nullptr);
        EXPECT_TRUE(manager->GamePlay && manager->GamePlay->activeInHierarchy());
        if (key == engine::KeyCode::Space) {
            // the first play: the tutorial is up, the mouse free for it, and the key confirms it
            ASSERT_TRUE(StepUntil([&] { return _app->TutorialConfirmButton() != nullptr; }, 3));
            EXPECT_FALSE(_app->WantsMouseLook());
            // A frame passes after the first tap's release, so the second tap is a press of its
            // own.
            _app->StepFrames(1);
            tap();
            ASSERT_TRUE(StepUntil([&] { return !_app->TutorialShown(); }, 3));
        } else {
            _app->StepFrames(2);
            EXPECT_FALSE(_app->TutorialShown()) << "confirmed on the first play";
        }
        EXPECT_TRUE(UI_TimerStart::Instance().IsCounting());
        EXPECT_TRUE(_app->WantsMouseLook());
        // Ends this app before the next round starts another. What the player confirmed has to
        // outlive it for the second round to pass.
        _app.reset();
    }
}

TEST_F(DesktopAppTest, AnAdvertisementWaitsForThePlayerWhoseKeysAreItsOwnMeanwhile) {
    StartApp(false);
    ASSERT_TRUE(StepUntil([&] { return _app->HomeMenuShown(); }, kStartUpFrames));
    engine::sdk::SimulatedServices& services = *_app->boot().Services();
    ASSERT_TRUE(services.ads().ShowTestAd(engine::sdk::AdFormat::Interstitial));
    // 1200 frames, which is 20 seconds at 60 frames a second and far longer than the overlay's 5
    // second countdown, so Escape can close the ad below.
    _app->StepFrames(20 * 60);
    EXPECT_TRUE(services.ads().ShowingFormat()) << "a phone's test advertisement does not close itself";
    engine::InputSystem::Current().KeyDown(engine::KeyCode::Space);
    _app->StepFrames(2);
    engine::InputSystem::Current().KeyUp(engine::KeyCode::Space);
    EXPECT_TRUE(_app->HomeMenuShown()) << "no touch to play under the advertisement";

    // Escape enters as an SDL event through the host rather than through the input system, so the
    // host's own event handling has to pass it on to the ad.
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    // Names the game's own window, as a real key press in it would.
    escape.key.windowID = _app->host().window().Id();
    escape.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative number on
    // failure.
    ASSERT_EQ(SDL_PushEvent(&escape), 1);
    ASSERT_TRUE(_app->host().PollEvents());
    EXPECT_FALSE(services.ads().ShowingFormat());

    // the window going away is the app going to the background, for the services too
    _app->host().SetPaused(true);
    EXPECT_EQ(services.pause().State(), engine::sdk::AppStateKind::Background);
    _app->host().SetPaused(false);
    EXPECT_EQ(services.pause().State(), engine::sdk::AppStateKind::Foreground);
}

TEST_F(DesktopAppTest, PPausesAndClosesThePauseAgainAndAnyPopupFreesTheMouse) {
    StartApp(false);
    ASSERT_TRUE(StepUntil([&] { return _app->HomeMenuShown(); }, kStartUpFrames));
    ASSERT_TRUE(_app->PressTouchToPlay());
    // The press itself is the condition, so it is tried again on each step until the tutorial's
    // button accepts it.
    ASSERT_TRUE(StepUntil([&] { return _app->PressTutorialConfirm(); }, 5));
    ASSERT_TRUE(StepUntil([&] { return !_app->TutorialShown(); }, 3));
    ASSERT_TRUE(_app->WantsMouseLook());
    // Steps a frame after the press and another after the release, so two taps in a row count as
    // two presses.
    const auto tapP = [&] {
        engine::InputSystem::Current().KeyDown(engine::KeyCode::P);
        _app->StepFrames(1);
        engine::InputSystem::Current().KeyUp(engine::KeyCode::P);
        _app->StepFrames(1);
    };
    tapP();
    EXPECT_TRUE(PopupPause::Instance().PopupBase->IsShow);
    EXPECT_FALSE(_app->WantsMouseLook()) << "the pause is answered with the pointer";
    tapP();
    EXPECT_FALSE(PopupPause::Instance().PopupBase->IsShow);
    EXPECT_TRUE(_app->WantsMouseLook());

    // Opened directly rather than by letting the level run out of time. What matters is only that
    // some other popup is up when P is tapped.
    PopupTimeUp::Instance().Show();
    _app->StepFrames(1);
    EXPECT_FALSE(_app->WantsMouseLook());
    tapP();
    EXPECT_FALSE(PopupPause::Instance().PopupBase->IsShow) << "no pause over another popup";
}

TEST_F(DesktopAppTest, MidLevelFrameShowsTheLevelAndTheHudTimerAndCounters) {
    StartApp(true);
    // The autopilot touches to play; the countdown runs, then the level timer.
    ASSERT_TRUE(StepUntil(
        [&] {
            // HasInstance comes first so that Instance is not asked for before a timer exists, and
            // the panel is checked before it is used.
            return UI_TimerGame::HasInstance() && UI_TimerGame::Instance().Panel &&
                   UI_TimerGame::Instance().Panel->activeInHierarchy();
        },
        20 * 60))
        << "the level timer never came up";
    const P_Autopilot* pilot = P_Controller::Instance().gameObject().GetComponent<P_Autopilot>();
    ASSERT_NE(pilot, nullptr) << "asked for, the app put one on the player";
    EXPECT_TRUE(pilot->IsOn);
    // Gives the level timer three seconds to run, so that it is clearly below its starting time
    // when compared with TimeMission.
    _app->StepFrames(3 * 60);

    renderer().Draw();
    // Kept until the end of the test, where it is compared with the picture drawn without meshes.
    const engine::RgbaImage frame = renderer().ReadPixels();
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);

    // Not blank: many colours, none of them most of the picture.
    std::map<int, int> colours;
    for (int y = 0; y < frame.height; y += 2)
        for (int x = 0; x < frame.width; x += 2) {
            const auto p = frame.At(x, y);
            // Keeps the top five bits of each channel, so nearly equal shades share one entry. The
            // colour (255, 128, 8) becomes 31, 16 and 1, packed as 32257.
            ++colours[(p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)];
        }
    int most = 0;
    for (auto& [colour, count] : colours) most = std::max(most, count);
    EXPECT_GT(colours.size(), 40u);
    // Every second pixel in both directions gives 320 * 180 = 57600 samples, so no single colour
    // may reach 34560 of them.
    EXPECT_LT(most, (frame.width / 2) * (frame.height / 2) * 6 / 10);

    // The HUD's texts say what the HUD holds and are drawn where their labels stand.
    UI_TimerGame& timer = UI_TimerGame::Instance();
    Mission& mission = Mission::Instance();
    ASSERT_TRUE(timer.TxtTimer);
    // Two digits, a colon and two digits, such as 01:30.
    EXPECT_TRUE(std::regex_match(timer.TxtTimer->text, std::regex(R"(\d\d:\d\d)"))) << timer.TxtTimer->text;
    EXPECT_LT(timer.MaxTime, mission.TimeMission) << "the timer counts down";
    ASSERT_TRUE(UI_PlayerCount::Instance().TxtNumberPlayer);
    ASSERT_TRUE(UI_MissionCollect::Instance().TxtNumberCollect);
    struct Label {
        const char* what;
        engine::Text* text;
    };
    const Label labels[] = {{"level timer", timer.TxtTimer.Get()},
                            {"player count", UI_PlayerCount::Instance().TxtNumberPlayer.Get()},
                            {"items collected", UI_MissionCollect::Instance().TxtNumberCollect.Get()}};
    for (const Label& label : labels) {
        ASSERT_TRUE(label.text->gameObject().activeInHierarchy()) << label.what;
        // The timer's text was already matched against its own pattern. The other two show a count
        // out of a total, such as 3/10.
        if (std::string(label.what) != "level timer")
            EXPECT_TRUE(std::regex_match(label.text->text, std::regex(R"(\d+/\d+)")))
                << label.what << ": " << label.text->text;
        engine::Rect box;
        const int painted = PixelsPaintedBy(renderer(), *label.text, &box);
        EXPECT_GT(box.width * box.height, 0.f) << label.what;
        EXPECT_GE(painted, 40) << label.what << " '" << label.text->text << "' leaves its box " << box.x << "," << box.y
                               << " " << box.width << "x" << box.height << " unpainted";
    }

    // The level's geometry fills the view: without its meshes most of the picture changes.
    std::vector<engine::MeshRenderer*> meshes = engine::FindObjectsOfType<engine::MeshRenderer>();
    // With only a few meshes the comparison below would say little about the level.
    ASSERT_GT(meshes.size(), 20u);
    for (auto* m : meshes) m->SetEnabled(false);
    renderer().Draw();
    const engine::RgbaImage bare = renderer().ReadPixels();
    for (auto* m : meshes) m->SetEnabled(true);
    // No frame was stepped since `frame` was taken, only redrawn, and the labels are back on, so
    // the difference comes from the meshes. At least 57601 of the 230400 pixels must change.
    EXPECT_GT(ChangedPixels(frame, bare, {0.f, 0.f, float(kWidth), float(kHeight)}), kWidth * kHeight / 4);
}

TEST_F(DesktopAppTest, TheProgramWritesTheScreenshotItIsAskedFor) {
    const std::filesystem::path shot = _dir.Path() / "shot.png";
    // The paths stand in single quotes so that the shell keeps a path with spaces in one piece.
    const std::string command = std::string(ZORV_GAME_PATH) + " --screenshot '" + shot.string() +
                                "' --frames 3 --size 320x180 --data-dir '" + (_dir.Path() / "store").string() +
                                "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    // Only the size is checked, and stbi_load has already written it to w and h, so the pixels can
    // be freed at once.
    stbi_image_free(pixels);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 180);

    const std::string wrong = std::string(ZORV_GAME_PATH) + " --frames 3 2>/dev/null";
    // system returns a wait status, from which WEXITSTATUS takes the exit code. Here --frames
    // comes without --screenshot, and wrong options end with 2.
    EXPECT_EQ(WEXITSTATUS(std::system(wrong.c_str())), 2);

    // without content it says so and draws nothing, rather than a black picture
    std::filesystem::remove(shot);
    const std::filesystem::path empty = _dir.Path() / "no-content";
    std::filesystem::create_directories(empty);
    const std::string blind = std::string(ZORV_GAME_PATH) + " --screenshot '" + shot.string() + "' --content-dir '" +
                              empty.string() + "' 2>/dev/null";
    // A run that fails although its options are valid ends with 1, which keeps it apart from the 2
    // for wrong options.
    EXPECT_EQ(WEXITSTATUS(std::system(blind.c_str())), 1);
    // The first run's file was removed above, so a file found here could only come from this run.
    EXPECT_FALSE(std::filesystem::exists(shot));
}

}  // namespace
