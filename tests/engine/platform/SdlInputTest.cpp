/*
 * Checks how SDL keyboard, mouse and finger events become the engine's input and interface clicks,
 * seen through the static Input calls and a click counter. Events are queued first and take effect
 * in the next Frame(). The later tests set callbacks on the host's SdlInput: lookWanted decides
 * whether the mouse is captured, and covered diverts input to coverKey and coverPointer. Those
 * callbacks read local flags, so a test changes the situation by setting a flag and running a
 * frame.
 */
#include "engine/platform/SdlInput.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/engine/platform/DesktopTestRig.h"

namespace engine::test {
namespace {

using SdlInputTest = DesktopTest;

// The centre is (160, 120). MakeButton's 100 x 60 button therefore covers x from 110 to 210 and y
// from 90 to 150, which is why presses at the centre hit it and those at (10, 10) or (5, 5) miss.
constexpr int kCentreX = DesktopTest::kWidth / 2;
constexpr int kCentreY = DesktopTest::kHeight / 2;

TEST_F(SdlInputTest, AKeyIsPressedOnTheNextFrameAndItsRepeatsAreNoNewPresses) {
    PushKey(SDL_SCANCODE_W, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));

    PushKey(SDL_SCANCODE_W, true, /*repeat=*/true);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));

    // Two different keys change in the same frame, and both the release and the new press must
    // show up in it.
    PushKey(SDL_SCANCODE_W, false);
    PushKey(SDL_SCANCODE_KP_ENTER, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return)) << "both Enter keys are Return";
}

TEST_F(SdlInputTest, AMouseClickOnAButtonClicksItAndOneBesideItDoesNot) {
    Button& button = MakeButton();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    Frame();

    PushMouseMotion(10, 10, 10, 10);
    PushMouseButton(10, 10, true);
    PushMouseButton(10, 10, false);
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(10.f, 10.f));

    // No motion event comes before this press, so the click has to land by the position in the
    // button event itself; the last known cursor place is still (10, 10).
    PushMouseButton(kCentreX, kCentreY, true);
    PushMouseButton(kCentreX, kCentreY, false);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlInputTest, FingersAreNumberedFromZeroWithLiftedNumbersReusedAndTapButtons) {
    Button& button = MakeButton();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    Frame();

    // SDL's finger ids are arbitrary numbers. The game sees small ones given in order of touching:
    // 7001 becomes 0 and 9 becomes 1.
    PushFinger(SDL_FINGERDOWN, 7001, kCentreX, kCentreY);
    PushFinger(SDL_FINGERDOWN, 9, 20.f, 30.f);
    Frame();
    std::vector<Touch> touches = Input::touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].fingerId, 0);
    EXPECT_EQ(touches[0].position, glm::vec2(kCentreX, kCentreY));
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(touches[1].fingerId, 1);
    EXPECT_EQ(touches[1].position, glm::vec2(20.f, 30.f));

    // A touch screen also reports its first finger as a mouse; only the finger counts.
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONUP;
    mouse.button.which = SDL_TOUCH_MOUSEID;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = kCentreX;
    mouse.button.y = kCentreY;
    Push(mouse);
    PushFinger(SDL_FINGERUP, 7001, kCentreX, kCentreY);
    Frame();
    EXPECT_EQ(clicks, 1);

    // Finger 9 is still down and keeps number 1, while lifting 7001 freed number 0, so finger 42
    // gets 0 and not 2.
    PushFinger(SDL_FINGERDOWN, 42, 50.f, 60.f);
    Frame();
    touches = Input::touches();
    ASSERT_EQ(touches.size(), 2u);
    bool reused = false;
    // Searches the whole list, so the check does not depend on where the new finger stands among
    // the touches.
    for (const Touch& t : touches) reused |= t.fingerId == 0 && t.position == glm::vec2(50.f, 60.f);
    EXPECT_TRUE(reused) << "the lifted finger's number goes to the next finger";
}

TEST_F(SdlInputTest, LookingCapturesTheMouseUntilEscapeOrFocusLossAndAClickIntoTheGameTakesItBack) {
    Button& button = MakeButton();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    bool look = false;
    bool relative = false;
    SdlInput& input = _host->input();
    input.lookWanted = [&] { return look; };
    // The offscreen driver has no mouse to capture: stand in for it.
    input.relativeMouseMode = [&](bool on) {
        // Keeps the last mode asked for, so the test can see the capture being requested and given
        // up.
        relative = on;
        return true;
    };
    PushMouseMotion(30, 40, 12, -5);
    Frame();
    EXPECT_FALSE(input.MouseCaptured()) << "nothing looks on the menu";
    EXPECT_EQ(Input::mousePosition(), glm::vec2(30.f, 40.f));
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(0.f)) << "a free cursor turns no camera";

    // No event is pushed with this: the frame alone must notice that looking is now wanted and
    // take the mouse.
    look = true;
    Frame();
    ASSERT_TRUE(input.MouseCaptured());
    EXPECT_TRUE(relative);

    // Captured: movement is look, and a click must not press the hidden cursor's button.
    PushMouseMotion(kCentreX, kCentreY, 12, -5);
    // The press is at the button's centre, where a free cursor would click it, so a count of zero
    // shows that capture withholds it.
    PushMouseButton(kCentreX, kCentreY, true);
    PushMouseButton(kCentreX, kCentreY, false);
    Frame();
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(12.f, -5.f));
    EXPECT_EQ(clicks, 0);

    // look stays true from here on, so what keeps the mouse free after Escape is the key press and
    // not the game's wish.
    PushKey(SDL_SCANCODE_ESCAPE, true);
    Frame();
    EXPECT_FALSE(input.MouseCaptured());
    EXPECT_FALSE(relative);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "the game hears Escape too";

    // A click on the interface (a popup's button) keeps the cursor; one on the game takes it.
    PushMouseButton(kCentreX, kCentreY, true);
    PushMouseButton(kCentreX, kCentreY, false);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(input.MouseCaptured());
    PushMouseButton(5, 5, true);
    PushMouseButton(5, 5, false);
    Frame();
    EXPECT_TRUE(input.MouseCaptured());

    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    // Only PollEvents runs here, so the release must happen while the event is handled, without
    // waiting for a frame.
    ASSERT_TRUE(_host->PollEvents());
    EXPECT_FALSE(input.MouseCaptured());
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    // Unlike after Escape, no click is needed: regaining focus takes the mouse back as long as
    // lookWanted still says yes.
    EXPECT_TRUE(input.MouseCaptured()) << "back in the game, still looking";
}

TEST_F(SdlInputTest, ACoverOverTheGameTakesItsKeysClicksAndTouchesAndNothingStaysHeldUnderIt) {
    Button& button = MakeButton();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    SdlInput& input = _host->input();
    bool covered = false;
    std::vector<KeyCode> keys;
    std::vector<glm::vec2> pointers;
    input.covered = [&] { return covered; };
    input.coverKey = [&](KeyCode key) { keys.push_back(key); };
    // Gets the place of a press in window pixels, for mouse and finger alike.
    input.coverPointer = [&](glm::vec2 at) { pointers.push_back(at); };
    input.lookWanted = [] { return true; };
    input.relativeMouseMode = [](bool) { return true; };
    PushKey(SDL_SCANCODE_W, true);
    Frame();
    ASSERT_TRUE(Input::GetKey(KeyCode::W));
    ASSERT_TRUE(input.MouseCaptured());

    // Like look above, this flag changes without any event, so the held key and the captured mouse
    // must be let go by the frame itself.
    covered = true;  // an advertisement came up during the frame
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::W)) << "the walk key is let go, its release would never come";
    EXPECT_FALSE(input.MouseCaptured()) << "the cursor is the player's to close it with";

    PushKey(SDL_SCANCODE_ESCAPE, true);
    PushKey(SDL_SCANCODE_ESCAPE, true, /*repeat=*/true);
    PushMouseMotion(kCentreX, kCentreY, 3, 3);
    PushMouseButton(kCentreX, kCentreY, true);
    PushMouseButton(kCentreX, kCentreY, false);
    PushFinger(SDL_FINGERDOWN, 5, 20.f, 30.f);
    PushFinger(SDL_FINGERUP, 5, 20.f, 30.f);
    Frame();
    // Escape was pressed and then repeated, yet the cover hears it once: repeats are not passed
    // on.
    EXPECT_EQ(keys, (std::vector<KeyCode>{KeyCode::Escape}));
    // Seven events were pushed, but only the mouse press and the finger's touch arrive here.
    // Motion and both releases add nothing, so one tap is reported once.
    EXPECT_EQ(pointers, (std::vector<glm::vec2>{{kCentreX, kCentreY}, {20.f, 30.f}}));
    EXPECT_EQ(clicks, 0) << "the game's button under the cover is not pressed";
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::touches().empty());

    covered = false;
    Frame();
    EXPECT_TRUE(input.MouseCaptured()) << "playing again, looking again";
    // A captured mouse presses no buttons, so looking is switched off and a frame run to free the
    // cursor before the last click checks that the game has its input back.
    input.lookWanted = [] { return false; };
    Frame();
    PushMouseButton(kCentreX, kCentreY, true);
    PushMouseButton(kCentreX, kCentreY, false);
    Frame();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::test
