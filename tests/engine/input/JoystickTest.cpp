/*
 * Checks the on-screen controls: a joystick, a look area, and the manager that shows and hides
 * them. FakeInput puts fingers at screen pixels, and the tests then read the axes, the pressed
 * state and the began and released callbacks gathered in events. The joystick answers as soon as a
 * touch is reported, while the look area gives the drag of the last frame run and so needs a tick.
 * Screen y grows downwards but the axes point up, so y changes its sign on the way.
 */
#include "engine/input/Joystick.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/input/FakeInput.h"
#include "engine/input/TouchLookArea.h"
#include "engine/input/TouchManager.h"
#include "tests/engine/ui/UITestScene.h"

namespace engine {
namespace {

// A 200 x 200 joystick left of the centre and a look area on the right half of a 1000 x
// 2000 screen (canvas units are pixels).
class TouchControlsTest : public ::testing::Test {
protected:
    uitest::ScreenSizeGuard screen;
    std::vector<std::string> events;  // outlives the engine, whose teardown disables the joystick
    Engine engine;
    FakeInput fake;
    Canvas& canvas = uitest::MakeCanvas();
    GameObject& lookObject = uitest::MakeElement(canvas.gameObject(), "look", {250.f, 0.f}, {500.f, 2000.f});
    TouchLookArea& look = lookObject.AddComponent<TouchLookArea>();
    GameObject& stickObject = uitest::MakeElement(canvas.gameObject(), "stick", {-300.f, 0.f}, {200.f, 200.f});
    Joystick& stick = stickObject.AddComponent<Joystick>();
    // In screen pixels, as FakeInput takes them, whereas MakeElement above is given the offset
    // from the canvas centre.
    glm::vec2 stickCentre = uitest::FromCentre({-300.f, 0.f});

    void SetUp() override {
        stick.TouchBeganCallback.Add([this] { events.push_back("began"); });
        stick.TouchReleasedCallback.Add([this] { events.push_back("released"); });
    }
};

TEST_F(TouchControlsTest, JoystickAxesAreTheOffsetOverTheRadius) {
    struct Case {
        glm::vec2 screenOffset;  // from the joystick's centre, screen pixels (y down)
        glm::vec2 expected;
    };
    // The radius is 100, half of the 200 pixel size, so 50 pixels read as 0.5. The last offset,
    // (60, 80), has a length of exactly 100 and is therefore not shortened.
    const Case cases[] = {
        {{50.f, 0.f}, {0.5f, 0.f}},
        {{0.f, -100.f}, {0.f, 1.f}},  // up on the screen is +y
        {{300.f, 0.f}, {1.f, 0.f}},   // clamped to the range
        {{60.f, 80.f}, {0.6f, -0.8f}},
    };
    fake.TouchBegin(0, stickCentre);
    // One finger runs through the cases without lifting, so the stick has to follow it even at 300
    // pixels, well outside its own rectangle.
    for (const Case& c : cases) {
        fake.TouchMove(0, stickCentre + c.screenOffset);
        EXPECT_NEAR(stick.Horizontal(), c.expected.x, 1e-5f);
        EXPECT_NEAR(stick.Vertical(), c.expected.y, 1e-5f);
    }
    // Lifted far outside the stick, which must still centre itself and report the release.
    fake.TouchEnd(0, stickCentre + glm::vec2(300.f, 0.f));
    EXPECT_EQ(stick.Direction(), glm::vec2(0.f));
    EXPECT_EQ(events, (std::vector<std::string>{"began", "released"}));
}

TEST_F(TouchControlsTest, JoystickKeepsItsFingerAndHasADeadZone) {
    stick.deadZone = 0.2f;
    // 10 of 100 pixels is 0.1, inside the dead zone of 0.2: the stick is held but reads zero.
    fake.TouchBegin(0, stickCentre + glm::vec2(10.f, 0.f));
    EXPECT_EQ(stick.Direction(), glm::vec2(0.f));
    fake.TouchBegin(1, stickCentre + glm::vec2(90.f, 0.f));  // a second finger does not take over
    EXPECT_EQ(stick.Direction(), glm::vec2(0.f));
    // Lifting a finger that does not own the stick must leave it pressed and call no callback.
    fake.TouchEnd(1, stickCentre);
    EXPECT_TRUE(stick.IsPressed());
    // Beyond the dead zone the value is the plain offset, -80 / 100 = -0.8. Rescaling the rest of
    // the range would give -0.75.
    fake.TouchMove(0, stickCentre + glm::vec2(-80.f, 0.f));
    EXPECT_NEAR(stick.Horizontal(), -0.8f, 1e-5f);
    EXPECT_EQ(events, (std::vector<std::string>{"began"}));
}

TEST_F(TouchControlsTest, LookAreaGivesThisFramesDragOnly) {
    look.sensitivity = {0.5f, 0.25f};
    const glm::vec2 start = uitest::FromCentre({250.f, 0.f});
    fake.TouchBegin(0, start);
    fake.TouchMove(0, start + glm::vec2(40.f, 0.f));  // past the drag threshold
    fake.Tick(engine);
    // The last frame already used the first 40 pixels. From (40, 0) to (60, -40) is 20 right and
    // 40 up, so both axes read 10: 20 * 0.5 and 40 * 0.25.
    fake.TouchMove(0, start + glm::vec2(60.f, -40.f));
    EXPECT_EQ(look.LookAxis(), glm::vec2(0.f));  // belongs to the next frame
    fake.Tick(engine);
    EXPECT_NEAR(look.Horizontal(), 20.f * 0.5f, 1e-4f);
    EXPECT_NEAR(look.Vertical(), 40.f * 0.25f, 1e-4f);  // up on the screen looks up
    fake.Tick(engine);
    EXPECT_EQ(look.LookAxis(), glm::vec2(0.f));  // a finger held still
    // the joystick's finger does not turn the camera
    fake.TouchBegin(1, stickCentre);
    fake.TouchMove(1, stickCentre + glm::vec2(80.f, 0.f));
    fake.Tick(engine);
    EXPECT_EQ(look.LookAxis(), glm::vec2(0.f));
}

TEST_F(TouchControlsTest, TouchManagerSwitchesTheControlsAndLetsGo) {
    auto& managerObject = GameObject::Create("touch");
    auto& manager = managerObject.AddComponent<TouchManager>();
    manager.controls = {Ref<GameObject>(stickObject), Ref<GameObject>(lookObject)};
    manager.joystick.Reset(&stick);
    fake.TouchBegin(0, stickCentre + glm::vec2(100.f, 0.f));
    ASSERT_EQ(stick.Horizontal(), 1.f);

    // Finger 0 still holds the stick here, so switching off has to drop that touch as well as hide
    // both objects: the axes return to zero and the released callback runs.
    manager.SetEnableTouch(false);
    EXPECT_FALSE(manager.IsEnableTouch());
    EXPECT_FALSE(stickObject.activeSelf());
    EXPECT_FALSE(lookObject.activeSelf());
    EXPECT_EQ(stick.Direction(), glm::vec2(0.f));
    EXPECT_EQ(events, (std::vector<std::string>{"began", "released"}));

    // Finger 0 has not been lifted, yet the stick must come back unpressed and not pick up the old
    // touch.
    manager.SetEnableTouch(true);
    EXPECT_TRUE(stickObject.activeSelf());
    EXPECT_FALSE(stick.IsPressed());

    // hidden some other way (its scene going), it lets go without telling anyone
    fake.TouchBegin(1, stickCentre + glm::vec2(100.f, 0.f));
    events.clear();
    stickObject.SetActive(false);
    EXPECT_EQ(stick.Direction(), glm::vec2(0.f));
    EXPECT_FALSE(stick.IsPressed());
    EXPECT_EQ(events, std::vector<std::string>{});
}

TEST_F(TouchControlsTest, ControlsTheSchemeDoesNotPlayWithStayHidden) {
    struct Case {
        const char* what;
        bool joystick, lookArea;
    };
    const Case cases[] = {
        {"keyboard and mouse", false, false}, {"desktop emulator", false, true}, {"touch", true, true}};
    for (const Case& c : cases) {
        // The previous round may have left either control hidden, so each round starts with both
        // showing.
        stickObject.SetActive(true);
        lookObject.SetActive(true);
        // Set up before its first frame, as a scene document does.
        auto& managerObject = GameObject::Create("touch");
        managerObject.SetActive(false);
        auto& manager = managerObject.AddComponent<TouchManager>();
        manager.controls = {Ref<GameObject>(stickObject), Ref<GameObject>(lookObject)};
        manager.joystick.Reset(&stick);
        manager.lookArea.Reset(&look);
        manager.useJoystick = c.joystick;
        manager.useLookArea = c.lookArea;
        // Activated only after the fields are filled in: the manager applies useJoystick and
        // useLookArea as it wakes, and the checks below follow without a tick.
        managerObject.SetActive(true);
        EXPECT_EQ(stickObject.activeSelf(), c.joystick) << c.what;
        EXPECT_EQ(lookObject.activeSelf(), c.lookArea) << c.what;

        // Off and on again may bring back only what the scheme uses. In the emulator case the look
        // area returns and the stick stays hidden.
        manager.SetEnableTouch(false);
        manager.SetEnableTouch(true);
        EXPECT_EQ(stickObject.activeSelf(), c.joystick) << c.what << ": the switch does not bring it back";
        EXPECT_EQ(lookObject.activeSelf(), c.lookArea) << c.what;
        // Destroyed at once because no frame runs in this loop, and the next round sets up a new
        // manager for the same two controls.
        DestroyImmediate(managerObject);
    }
}

TEST_F(TouchControlsTest, ASchemeChosenInPlayShowsOrHidesTheControlsAndLetsGo) {
    auto& manager = GameObject::Create("touch").AddComponent<TouchManager>();
    manager.controls = {Ref<GameObject>(stickObject), Ref<GameObject>(lookObject)};
    manager.joystick.Reset(&stick);
    manager.lookArea.Reset(&look);
    fake.TouchBegin(0, stickCentre + glm::vec2(100.f, 0.f));
    ASSERT_EQ(stick.Horizontal(), 1.f);

    // The joystick comes first and the look area second. Taking the stick away under a held finger
    // also releases it and runs the callback.
    manager.SetControlsUsed(false, true);
    EXPECT_FALSE(stickObject.activeSelf());
    EXPECT_TRUE(lookObject.activeSelf());
    EXPECT_EQ(stick.Direction(), glm::vec2(0.f));
    EXPECT_EQ(events, (std::vector<std::string>{"began", "released"}));

    // While touch is off a control the scheme takes up again waits for the switch.
    manager.SetEnableTouch(false);
    manager.SetControlsUsed(true, true);
    EXPECT_FALSE(stickObject.activeSelf());
    // A control shows when touch is on and the scheme uses it; either condition alone leaves it
    // hidden.
    manager.SetEnableTouch(true);
    EXPECT_TRUE(stickObject.activeSelf());
    EXPECT_TRUE(lookObject.activeSelf());
}

}  // namespace
}  // namespace engine
