/*
 * Steps an engine by hand and checks how RotateItem turns its object. The component keeps its own
 * Euler angles in rotation, lowers the chosen axis by speed at each step and applies the result to
 * the transform's local rotation. Stepping begins in the first frame after the component is added,
 * so the tests set axis and speed first and then run frames. The angles stay put while it is
 * stopped or disabled, and turning goes on from them afterwards.
 */
#include "game/foundation/RotateItem.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace {

using Pellan::RotateAxis;
using Pellan::RotateItem;

constexpr float kFrame = 0.02f;  // below 60 frames per second: one step per frame

class RotateItemTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so engine already exists when Create runs here;
    // object must stay declared after it.
    RotateItemTest() : object(engine::GameObject::Create("spinner")) { engine.SetRethrowExceptions(true); }

    RotateItem& AddRotate(RotateAxis axis, float speed) {
        RotateItem& r = object.AddComponent<RotateItem>();
        r.axis = axis;
        r.speed = speed;
        return r;
    }
    glm::vec3 Euler() const { return engine::Transform::ToEuler(object.transform().localRotation()); }

    engine::Engine engine;
    engine::GameObject& object;
};

TEST_F(RotateItemTest, TurnsTheChosenAxisBySpeedEveryStepWithoutWrapping) {
    const struct {
        RotateAxis axis;
        int index;
    } cases[] = {{RotateAxis::X, 0}, {RotateAxis::Y, 1}, {RotateAxis::Z, 2}};
    for (const auto& c : cases) {
        engine::GameObject& spinner = engine::GameObject::Create("spinner");
        RotateItem& r = spinner.AddComponent<RotateItem>();
        r.axis = c.axis;
        r.speed = 100.f;
        engine.RunFrames(2, kFrame);
        // The baseline is read after two frames because the angle has already moved by then; only
        // the change from here on is compared.
        const glm::vec3 before = r.rotation;
        engine.RunFrames(10, kFrame);
        for (int i = 0; i < 3; ++i) {
            // Ten frames of one step at speed 100 lower the angle by 1000. Wrapped into one turn,
            // the change would show as 280 instead.
            const float expected = i == c.index ? before[i] - 1000.f : before[i];
            EXPECT_FLOAT_EQ(r.rotation[i], expected) << "axis " << c.index << ", component " << i;
        }
        const glm::quat expected = engine::Transform::Euler(r.rotation);
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1
        // and its absolute value is compared.
        EXPECT_NEAR(std::abs(glm::dot(spinner.transform().localRotation(), expected)), 1.f, 1e-5f);
    }
}

TEST_F(RotateItemTest, TakesTheStartingRotationAtTheFirstFrame) {
    object.transform().SetLocalRotation(engine::Transform::Euler({0.f, 30.f, 0.f}));
    RotateItem& r = AddRotate(RotateAxis::Y, 1.f);
    engine.RunFrames(1, kFrame);
    EXPECT_EQ(r.trans.Get(), &object.transform());
    EXPECT_NEAR(r.rotation.y, 29.f, 1e-3f);  // taken, then the first one-frame step
}

TEST_F(RotateItemTest, StopKeepsTheAngleAndPlayResumesFromIt) {
    RotateItem& r = AddRotate(RotateAxis::Y, 1.f);
    engine.RunFrames(3, kFrame);
    r.Stop();
    const glm::vec3 stopped = r.rotation;
    const glm::quat stoppedRotation = object.transform().localRotation();
    engine.RunFrames(5, kFrame);
    EXPECT_EQ(r.rotation, stopped);
    EXPECT_EQ(object.transform().localRotation(), stoppedRotation);

    r.Play();
    engine.RunFrames(2, kFrame);
    EXPECT_FLOAT_EQ(r.rotation.y, stopped.y - 2.f);
}

TEST_F(RotateItemTest, PlayWithAnAngleJumpsThereAndTurnsOn) {
    RotateItem& r = AddRotate(RotateAxis::Y, 1.f);
    engine.RunFrames(2, kFrame);
    r.Stop();
    r.Play(engine::Transform::Euler({0.f, 90.f, 0.f}));
    EXPECT_NEAR(r.rotation.y, 90.f, 1e-3f);
    EXPECT_TRUE(r.IsPlaying());
    engine.RunFrames(1, kFrame);
    EXPECT_NEAR(r.rotation.y, 89.f, 1e-3f);
    EXPECT_NEAR(Euler().y, 89.f, 1e-3f);
}

TEST_F(RotateItemTest, ReEnablingDoesNotTurnFasterAndKeepsTheAngle) {
    RotateItem& r = AddRotate(RotateAxis::Z, 1.f);
    engine.RunFrames(3, kFrame);
    r.SetEnabled(false);
    const glm::vec3 disabled = r.rotation;
    engine.RunFrames(4, kFrame);
    EXPECT_EQ(r.rotation, disabled);

    r.SetEnabled(true);
    engine.RunFrames(4, kFrame);
    EXPECT_FLOAT_EQ(r.rotation.z, disabled.z - 4.f);
    // A routine left over from before the disable would run beside the new one and lower z by 8 in
    // four frames instead of 4.
    EXPECT_EQ(engine.RunningRoutineCount(), 1u);
}

TEST_F(RotateItemTest, StepsAreASixtiethOfASecondAtHighFrameRates) {
    RotateItem& r = AddRotate(RotateAxis::Y, 1.f);
    // Gets the first frame, where the starting rotation is taken, out of the way before counting.
    engine.RunFrames(1, 1.f / 240.f);
    const float start = r.rotation.y;
    engine.RunFrames(240, 1.f / 240.f);  // one second of game time
    const float steps = start - r.rotation.y;
    // At speed 1 the angle lost equals the number of steps, about 60 in one second; one step
    // either way allows for rounding in the summed frame times.
    EXPECT_GE(steps, 59.f);
    EXPECT_LE(steps, 61.f);
}

TEST_F(RotateItemTest, SceneDocumentsSetAxisAndSpeed) {
    const engine::ComponentType* type = engine::ComponentRegistry::Instance().Find("RotateItem");
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(type->Fields().size(), 2u);
    EXPECT_EQ(type->Fields()[0].desc.name, "axis");
    EXPECT_EQ(type->Fields()[1].desc.name, "speed");
}

}  // namespace
