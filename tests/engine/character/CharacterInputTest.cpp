/*
 * Checks which devices move a character and turn its camera under each control scheme. The fixture
 * wires a loop: the camera follows the character and reads its input, while the character walks
 * relative to the camera's transform. Tests choose a scheme, feed keys, mouse or touches through
 * the fake input, run frames with it and measure the distance walked or the change in yaw and
 * pitch.
 */
#include "engine/character/CharacterInput.h"

#include <vector>

#include <gtest/gtest.h>

#include "CharacterTestScene.h"
#include "engine/character/ThirdPersonCamera.h"
#include "engine/input/FakeInput.h"
#include "engine/input/Joystick.h"
#include "engine/input/TouchLookArea.h"
#include "tests/engine/ui/UITestScene.h"

namespace engine {
namespace {

// A character on a floor with its input handling, a follow camera reading it, and the touch
// controls: a joystick left of the screen's centre, a look area on the right half.
class CharacterInputTest : public ::testing::Test {
protected:
    uitest::ScreenSizeGuard screen;
    // Members are built in this order and later ones use earlier ones: the engine comes before the
    // objects, the character before its input, and the canvas before the touch controls. Moving a
    // line can break an initialiser below it.
    Engine engine;
    FakeInput fake;
    GameObject& floor = chartest::MakeFloor();
    ThirdPersonCharacter& character = chartest::MakeCharacter();
    CharacterInput& input = character.gameObject().AddComponent<CharacterInput>();
    GameObject& cameraObject = GameObject::Create("camera");
    ThirdPersonCamera& camera = cameraObject.AddComponent<ThirdPersonCamera>();
    Canvas& canvas = uitest::MakeCanvas();
    // Centred 250 right of the middle and 500 wide, it covers x from 0 to 500. The stick covers
    // -400 to -200, so no touch falls on both.
    GameObject& lookObject = uitest::MakeElement(canvas.gameObject(), "look", {250.f, 0.f}, {500.f, 2000.f});
    TouchLookArea& look = lookObject.AddComponent<TouchLookArea>();
    GameObject& stickObject = uitest::MakeElement(canvas.gameObject(), "stick", {-300.f, 0.f}, {200.f, 200.f});
    Joystick& stick = stickObject.AddComponent<Joystick>();
    glm::vec2 stickCentre = uitest::FromCentre({-300.f, 0.f});
    glm::vec2 lookCentre = uitest::FromCentre({250.f, 0.f});
    // Holds one entry for each MovingCallback. Tests clear it just before the frames they want to
    // count.
    std::vector<bool> moving;

    // With a sensitivity of 1 on both axes, expected turns depend on the drag and the multiplier
    // alone. The closing tick gets the scene's first frame out of the way before a test measures
    // anything.
    void SetUp() override {
        camera.target.Reset(&character.transform());
        camera.input.Reset(&input);
        character.cameraTransform.Reset(&cameraObject.transform());
        input.joystick.Reset(&stick);
        input.lookArea.Reset(&look);
        character.MovingCallback.Add([this](bool m) { moving.push_back(m); });
        look.sensitivity = {1.f, 1.f};
        fake.Tick(engine);
    }

    // A finger on the look area that has started dragging (the frame of the start is run).
    void StartLookDrag() {
        fake.TouchBegin(5, lookCentre);
        fake.TouchMove(5, lookCentre + glm::vec2(0.f, 30.f));  // past the drag threshold
        fake.Tick(engine);
    }
    // Moves that finger by `pixels` (screen, y down) over one frame.
    void DragLookBy(glm::vec2 pixels) {
        // The position is counted from where StartLookDrag left the finger, not from the last
        // call. A drag by (10, 8) puts it at the centre plus (10, 38), and repeating the same call
        // would not move it further.
        fake.TouchMove(5, lookCentre + glm::vec2(0.f, 30.f) + pixels);
        fake.Tick(engine);
    }
    // Returns the displacement from start to end, not the length of the path, so its sign tells
    // the direction.
    glm::vec3 WalkFor(int frames) {
        const glm::vec3 start = character.position();
        fake.RunFrames(engine, frames);
        return character.position() - start;
    }
};

TEST_F(CharacterInputTest, KeyboardSchemeWalksByKeysAndTurnsTheCameraByMouse) {
    input.scheme = ControlScheme::Keyboard;
    fake.Hold(KeyCode::W);
    EXPECT_GT(WalkFor(30).z, 0.5f);
    fake.Release(KeyCode::W);

    const float yaw = camera.yaw;
    fake.MoveMouse({100.f, 0.f});
    fake.Tick(engine);
    EXPECT_NEAR(camera.yaw - yaw, 100.f * InputMap::DefaultMouseScale, 1e-3f);
    // the look area does nothing here
    const float turned = camera.yaw;
    const float pitch = camera.pitch;
    StartLookDrag();
    DragLookBy({100.f, 0.f});
    // The comparison is exact: under this scheme the drag must not touch the angles at all.
    EXPECT_EQ(camera.yaw, turned);
    EXPECT_EQ(camera.pitch, pitch);
}

TEST_F(CharacterInputTest, KeyboardSchemeWithoutMouseLookKeepsTheCamera) {
    input.scheme = ControlScheme::Keyboard;
    // Only the mouse look binding is taken out. The scheme stays on Keyboard, so the binding alone
    // decides whether the mouse turns the camera.
    input.map.Remove(InputMap::MouseLook);
    const float yaw = camera.yaw;
    fake.MoveMouse({100.f, 40.f});
    fake.Tick(engine);
    EXPECT_EQ(camera.yaw, yaw);
}

TEST_F(CharacterInputTest, BlueStackWalksByKeysButTurnsOnlyByTheLookArea) {
    input.scheme = ControlScheme::BlueStack;
    input.lookMultiplier = {2.f, 0.5f};
    fake.Hold(KeyCode::D);
    EXPECT_GT(WalkFor(30).x, 0.5f);
    fake.Release(KeyCode::D);

    const float before = camera.yaw;
    fake.MoveMouse({100.f, 0.f});
    fake.Tick(engine);
    EXPECT_EQ(camera.yaw, before);

    StartLookDrag();
    // Read again after the drag has started, so that any turn from crossing the threshold is not
    // counted.
    const float yaw = camera.yaw;
    const float pitch = camera.pitch;
    DragLookBy({10.f, 8.f});  // right and down on the screen
    // The multipliers differ so that swapped axes would show: 10 pixels across give 20 of yaw, and
    // 8 down give 4 of pitch.
    EXPECT_NEAR(camera.yaw - yaw, 10.f * 2.f, 1e-3f);
    EXPECT_NEAR(camera.pitch - pitch, 8.f * 0.5f, 1e-3f);  // dragging down looks down
}

TEST_F(CharacterInputTest, MobileWalksByTheJoystickAndTellsWhetherItMoves) {
    input.scheme = ControlScheme::Mobile;
    fake.Hold(KeyCode::W);  // no keyboard in this scheme
    EXPECT_NEAR(glm::length(WalkFor(10)), 0.f, 0.02f);
    fake.Release(KeyCode::W);

    moving.clear();
    // The finger lands 100 to the right of the centre, half the stick's width of 200, so the push
    // is purely along x.
    fake.TouchBegin(0, stickCentre + glm::vec2(100.f, 0.f));
    const glm::vec3 walked = WalkFor(30);
    EXPECT_GT(walked.x, 0.5f);
    EXPECT_EQ(moving, std::vector<bool>(30, true));  // once per input update

    fake.TouchEnd(0, stickCentre);
    // Cleared after the finger lifts and before the tick, which leaves just the report of the
    // release frame.
    moving.clear();
    fake.Tick(engine);
    EXPECT_EQ(moving, std::vector<bool>{false});
}

TEST_F(CharacterInputTest, StopZeroesTheJoystickButNotTheKeyboard) {
    character.isStop = true;
    input.scheme = ControlScheme::Mobile;
    fake.TouchBegin(0, stickCentre + glm::vec2(100.f, 0.f));
    // The callback still runs on each of the 30 updates while stopped, but reports false because
    // the stick counts as zero.
    moving.clear();
    EXPECT_NEAR(glm::length(WalkFor(30)), 0.f, 0.02f);
    EXPECT_EQ(moving, std::vector<bool>(30, false));
    fake.TouchEnd(0, stickCentre);

    input.scheme = ControlScheme::Keyboard;
    // isStop is still true here, yet the key walks the character.
    fake.Hold(KeyCode::W);
    EXPECT_GT(WalkFor(30).z, 0.5f);
}

TEST_F(CharacterInputTest, SpaceJumpsInEveryScheme) {
    int jumped = 0;
    character.JumpedCallback.Add([&jumped] { ++jumped; });
    for (ControlScheme scheme : {ControlScheme::Keyboard, ControlScheme::Mobile}) {
        input.scheme = scheme;
        fake.Tap(KeyCode::Space);
        // The 90 frames let the first jump land before the next scheme's tap, since a character in
        // the air cannot jump.
        fake.RunFrames(engine, 90);
    }
    EXPECT_EQ(jumped, 2);
}

TEST_F(CharacterInputTest, MovementFollowsTheCameraYaw) {
    input.scheme = ControlScheme::Keyboard;
    // Set directly on the camera, the yaw reaches the movement through the cameraTransform wired
    // in SetUp.
    camera.yaw = -90.f;  // looking along -x
    fake.Hold(KeyCode::W);
    const glm::vec3 walked = WalkFor(30);
    EXPECT_LT(walked.x, -0.5f);
    EXPECT_NEAR(walked.z, 0.f, 0.02f);
}

}  // namespace
}  // namespace engine
