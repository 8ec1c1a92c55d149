/*
 * Checks how device reports become the input state that game code reads. Tests report to the
 * InputSystem directly or through FakeInput, then tick the engine, which turns the reports since
 * the last frame into the state of the new one. Input's static queries answer for the frame last
 * run, so a report does not change them before the next tick. Pointer events for the UI differ:
 * the handlers are expected to have received them without a tick.
 */
#include "engine/input/InputSystem.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/input/FakeInput.h"
#include "engine/input/Input.h"
#include "engine/ui/EventHandlers.h"
#include "tests/engine/ui/UITestScene.h"

namespace engine {
namespace {

class InputSystemTest : public ::testing::Test {
protected:
    uitest::ScreenSizeGuard screen;
    Engine engine;
    // Bound after engine has been built, since members are initialised in the order they are
    // declared; keep it below.
    InputSystem& input = InputSystem::Current();
    FakeInput fake;
};

// What a key reads in each hook of the frame after a report: a press is seen for exactly
// one frame, the held state until the release reaches a frame.
TEST_F(InputSystemTest, KeyPressBelongsToTheNextFrameOnly) {
    input.KeyDown(KeyCode::W);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));  // the frame already run did not see it
    engine.Tick(1.f / 60.f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    input.KeyDown(KeyCode::W);  // key repeat is no new press
    engine.Tick(1.f / 60.f);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    input.KeyUp(KeyCode::W);
    EXPECT_TRUE(Input::GetKey(KeyCode::W));  // still held in the frame already run
    engine.Tick(1.f / 60.f);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    engine.Tick(1.f / 60.f);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));
}

TEST_F(InputSystemTest, TapIsDownForOneFrameThenUp) {
    // Press and release are both reported before a frame runs. The press must not be lost, so the
    // release is held back: the frames read down and held, then up, then nothing.
    fake.Tap(KeyCode::Space);
    std::vector<bool> down, held, up;
    for (int i = 0; i < 3; ++i) {
        fake.Tick(engine);
        down.push_back(Input::GetKeyDown(KeyCode::Space));
        held.push_back(Input::GetKey(KeyCode::Space));
        up.push_back(Input::GetKeyUp(KeyCode::Space));
    }
    EXPECT_EQ(down, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(held, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(up, (std::vector<bool>{false, true, false}));
}

TEST_F(InputSystemTest, MouseDeltaAddsUpForOneFrame) {
    fake.MoveMouse({3.f, 1.f});
    // Moves within a frame add up: (3, 1) + (2, -4) = (5, -3). The position comes out the same
    // because the mouse starts at the origin.
    fake.MoveMouse({2.f, -4.f});
    engine.Tick(1.f / 60.f);
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(5.f, -3.f));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(5.f, -3.f));
    engine.Tick(1.f / 60.f);
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(0.f));
}

TEST_F(InputSystemTest, TouchPhasesFollowTheFinger) {
    std::vector<TouchPhase> phases;
    std::vector<glm::vec2> deltas;
    // Runs one frame and records the finger's phase and delta. A failed ASSERT leaves only this
    // lambda, not the test, so the vectors compared below would then be shorter than expected.
    auto frame = [&] {
        engine.Tick(1.f / 60.f);
        const auto touches = Input::touches();
        ASSERT_EQ(touches.size(), 1u);
        EXPECT_EQ(touches[0].fingerId, 3);
        phases.push_back(touches[0].phase);
        deltas.push_back(touches[0].deltaPosition);
    };
    input.TouchBegin(3, {10.f, 10.f});
    frame();
    input.TouchMove(3, {14.f, 10.f});
    // Two moves before one frame give a single delta, from (10, 10) in the last frame to (20, 12),
    // which is (10, 2).
    input.TouchMove(3, {20.f, 12.f});
    frame();
    // Nothing is reported before this frame, so the finger stays listed as Stationary with a zero
    // delta.
    frame();
    // The end carries a position of its own, so the Ended frame has a delta too: 25 - 20 = 5.
    input.TouchEnd(3, {25.f, 12.f});
    frame();
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                                               TouchPhase::Ended}));
    EXPECT_EQ(deltas, (std::vector<glm::vec2>{{0.f, 0.f}, {10.f, 2.f}, {0.f, 0.f}, {5.f, 0.f}}));
    // An ended touch is listed for one last frame and is gone from the one after.
    engine.Tick(1.f / 60.f);
    EXPECT_EQ(Input::touchCount(), 0);
}

// Keeps the pointer ids of the presses and releases that the UI delivers to its element, in order
// of arrival.
class PointerLog : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    std::vector<int> downs, ups;
    void OnPointerDown(const PointerEventData& e) override { downs.push_back(e.pointerId); }
    void OnPointerUp(const PointerEventData& e) override { ups.push_back(e.pointerId); }
};

TEST_F(InputSystemTest, FingersAndTheLeftMouseButtonReachTheUi) {
    Canvas& canvas = uitest::MakeCanvas();
    auto& button = uitest::MakeElement(canvas.gameObject(), "button", {0.f, 0.f}, {200.f, 200.f});
    auto& log = button.AddComponent<PointerLog>();
    const glm::vec2 centre = FakeInput::CenterOf(button);
    EXPECT_EQ(centre, uitest::FromCentre({0.f, 0.f}));

    fake.TouchBegin(1, centre);
    fake.TouchEnd(1, centre);
    fake.TouchBegin(2, {0.f, 0.f});  // off the button
    fake.MoveMouse(centre);
    fake.MouseButton(MouseButton::Left, true);
    fake.MouseButton(MouseButton::Left, false);
    fake.MouseButton(MouseButton::Right, true);  // only the left button points
    // Finger 1 and the left button hit the element, the mouse under pointer id -1. Finger 2 lands
    // in the corner and the right button is ignored, so neither adds an entry.
    EXPECT_EQ(log.downs, (std::vector<int>{1, -1}));
    EXPECT_EQ(log.ups, (std::vector<int>{1, -1}));
}

TEST_F(InputSystemTest, ReleaseAllLetsGoOfEverything) {
    input.KeyDown(KeyCode::A);
    input.MouseButtonDown(MouseButton::Right);
    input.TouchBegin(0, {1.f, 1.f});
    engine.Tick(1.f / 60.f);
    input.ReleaseAll();
    // ReleaseAll shows up like ordinary releases, in the next frame: GetKeyUp is true and the
    // touch is listed once more as Ended, so code that waits for the end of a press still sees it.
    engine.Tick(1.f / 60.f);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Right));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
}

TEST(InputSystemEngineTest, AFreshEngineStartsWithNothingHeld) {
    {
        // Destroyed at the end of this block with D still held; the second engine must not inherit
        // that.
        Engine first;
        InputSystem::Current().KeyDown(KeyCode::D);
        first.Tick(1.f / 60.f);
        ASSERT_TRUE(Input::GetKey(KeyCode::D));
    }
    Engine second;
    second.Tick(1.f / 60.f);
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
}

}  // namespace
}  // namespace engine
