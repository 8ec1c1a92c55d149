/*
 * Checks what the default input map reads from simulated keys and mouse. FakeInput reports the
 * devices, its Tick runs a frame, and the map is then asked for a named action. Reports have to
 * come before the tick, because the map reads the state of the frame that has just run.
 */
#include "engine/input/InputMap.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/FakeInput.h"

namespace engine {
namespace {

class InputMapTest : public ::testing::Test {
protected:
    Engine engine;
    FakeInput fake;
    InputMap map = InputMap::Default();

    glm::vec2 MovementWith(std::initializer_list<KeyCode> keys) {
        for (KeyCode k : keys) fake.Hold(k);
        fake.Tick(engine);
        const glm::vec2 v = map.ReadValue2D(InputMap::Movement);
        // Lets go and runs a second frame, so that the keys of one case are not still held in the
        // next; v was read before that.
        for (KeyCode k : keys) fake.Release(k);
        fake.Tick(engine);
        return v;
    }
};

TEST_F(InputMapTest, MovementComesFromLettersAndArrows) {
    // One part of a unit vector at 45 degrees, about 0.707: W with D gives a length of 1 and not
    // 1.414.
    const float d = 1.f / std::sqrt(2.f);
    struct Case {
        std::initializer_list<KeyCode> keys;
        glm::vec2 expected;
    };
    const Case cases[] = {
        {{KeyCode::W}, {0.f, 1.f}},
        {{KeyCode::S}, {0.f, -1.f}},
        {{KeyCode::A}, {-1.f, 0.f}},
        {{KeyCode::RightArrow}, {1.f, 0.f}},
        {{KeyCode::W, KeyCode::D}, {d, d}},            // a diagonal is no faster
        {{KeyCode::W, KeyCode::UpArrow}, {0.f, 1.f}},  // two keys for one direction
        {{KeyCode::A, KeyCode::D}, {0.f, 0.f}},
        {{KeyCode::Space}, {0.f, 0.f}},
    };
    for (const Case& c : cases) {
        const glm::vec2 v = MovementWith(c.keys);
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
    }
}

TEST_F(InputMapTest, MouseLookIsTheScaledMovementWithYUp) {
    fake.MoveMouse({10.f, 20.f});
    fake.Tick(engine);
    const glm::vec2 look = map.ReadValue2D(InputMap::MouseLook);
    EXPECT_FLOAT_EQ(look.x, 10.f * InputMap::DefaultMouseScale);
    EXPECT_FLOAT_EQ(look.y, -20.f * InputMap::DefaultMouseScale);
    // No movement is reported for this frame, so the look has to fall back to zero instead of
    // keeping the last delta.
    fake.Tick(engine);
    EXPECT_EQ(map.ReadValue2D(InputMap::MouseLook), glm::vec2(0.f));
}

TEST_F(InputMapTest, JumpIsAButtonOnSpace) {
    fake.Hold(KeyCode::Space);
    fake.Tick(engine);
    EXPECT_TRUE(map.WasPressedThisFrame(InputMap::Jump));
    EXPECT_TRUE(map.IsPressed(InputMap::Jump));
    fake.Tick(engine);
    EXPECT_FALSE(map.WasPressedThisFrame(InputMap::Jump));
    EXPECT_TRUE(map.IsPressed(InputMap::Jump));
}

TEST_F(InputMapTest, MissingActionsReadNothing) {
    ASSERT_TRUE(map.Remove(InputMap::MouseLook));
    EXPECT_EQ(map.Find(InputMap::MouseLook), nullptr);
    fake.MoveMouse({10.f, 0.f});
    fake.Tick(engine);
    EXPECT_EQ(map.ReadValue2D(InputMap::MouseLook), glm::vec2(0.f));
    EXPECT_FALSE(map.IsPressed("Fire"));
    // adding under a taken name replaces the action
    map.Add(InputAction("Jump", InputActionType::Button, {InputBinding::Button(KeyCode::B)}));
    // Movement and Jump are left: MouseLook was removed above, and a second Jump entry would have
    // made three.
    EXPECT_EQ(map.actions().size(), 2u);
    EXPECT_EQ(map.Find("Jump")->bindings()[0].key, KeyCode::B);
}

}  // namespace
}  // namespace engine
