/*
 * Checks how the desktop host turns SDL window events into pausing, resuming and quitting, and
 * that its picture has the window's size. The tests push events into SDL's queue, let PollEvents
 * carry them to the engine, then read the host and static state such as Application, Time and
 * Input. The pause test runs once for lost focus and once for minimising, and one list collects
 * both the component callbacks and the host's own signal.
 */
#include "engine/platform/DesktopHost.h"

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/platform/DesktopTestRig.h"

namespace engine::test {
namespace {

// Records the application notifications in order.
class PauseProbe : public Component {
public:
    std::vector<std::string> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { calls.push_back(focused ? "focus" : "blur"); }
};

using DesktopHostTest = DesktopTest;

struct AwayCase {
    const char* what;
    Uint8 leave;
    Uint8 back;
};

class DesktopHostAway : public DesktopTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(DesktopHostAway, StopsTheGameWhileAwayAndResumesWithoutTheTimeAway) {
    auto& probe = GameObject::Create("probe").AddComponent<PauseProbe>();
    // Writes into the probe's own list, so a single comparison also fixes the order: components
    // hear of the change before the host's listeners do, both on leaving and on coming back.
    _host->pauseChanged.Add([&](bool paused) { probe.calls.push_back(paused ? "told away" : "told back"); });
    Frame();
    const auto frames = Time::frameCount();
    const double time = Time::timeAsDouble();

    PushWindow(GetParam().leave);
    // True means the loop goes on: being away pauses the host but does not end it, unlike SDL_QUIT
    // below.
    ASSERT_TRUE(_host->PollEvents());
    EXPECT_TRUE(_host->Paused());
    EXPECT_TRUE(Application::IsPaused());
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"blur", "pause", "told away"}));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(_host->RunFrame()) << "no frame runs while paused";
    EXPECT_EQ(Time::frameCount(), frames);
    EXPECT_EQ(Time::timeAsDouble(), time);

    PushWindow(GetParam().back);
    ASSERT_TRUE(_host->PollEvents());
    EXPECT_FALSE(_host->Paused());
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"blur", "pause", "told away", "resume", "focus", "told back"}));
    // RunFrame and not the rig's Frame(), which passes in a fixed 1/60 s and so could not show
    // that the time away is dropped.
    ASSERT_TRUE(_host->RunFrame());
    EXPECT_EQ(Time::frameCount(), frames + 1);
    // However long the window was away, the first frame back is one ordinary step.
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.f / 60.f);
}

INSTANTIATE_TEST_SUITE_P(Window, DesktopHostAway,
                         ::testing::Values(AwayCase{"FocusLost", SDL_WINDOWEVENT_FOCUS_LOST,
                                                    SDL_WINDOWEVENT_FOCUS_GAINED},
                                           AwayCase{"Minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(DesktopHostTest, AKeyHeldWhenFocusGoesIsLetGo) {
    PushKey(SDL_SCANCODE_W, true);
    Frame();
    ASSERT_TRUE(Input::GetKey(KeyCode::W));
    // No key-up is ever pushed here, so only the change of focus can have released W by the last
    // check.
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(_host->PollEvents());
    // its key-up goes to another window
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

TEST_F(DesktopHostTest, ClosingTheWindowEndsTheLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(_host->PollEvents());
}

TEST_F(DesktopHostTest, DrawsEveryFrameAndLaysTheInterfaceOutOnTheWindow) {
    EXPECT_FALSE(_engine->Headless());
    EXPECT_EQ(Canvas::ScreenSize(), glm::vec2(kWidth, kHeight)) << "set before anything is drawn";
    Frame();
    const RgbaImage image = _host->renderer().ReadPixels();
    EXPECT_EQ(image.width, kWidth);
    EXPECT_EQ(image.height, kHeight);
}

}  // namespace
}  // namespace engine::test
