/*
 * Checks where the follow camera stands for a given yaw, pitch, distance and surroundings. The
 * fixture's target at (1, 0, 2) with an offset of 1 upward gives a pivot of (1, 1, 2), and the
 * camera keeps 4 units from it. Tests set fields and tick before reading the transform, while the
 * pitch limits apply within AddLook itself.
 */
#include "engine/character/ThirdPersonCamera.h"

#include <gtest/gtest.h>

#include "CharacterTestScene.h"

namespace engine {
namespace {

class ThirdPersonCameraTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject& targetObject = GameObject::Create("target");
    ThirdPersonCamera& camera = GameObject::Create("camera").AddComponent<ThirdPersonCamera>();

    void SetUp() override {
        targetObject.transform().SetPosition({1.f, 0.f, 2.f});
        camera.target.Reset(&targetObject.transform());
        camera.targetOffset = {0.f, 1.f, 0.f};
        camera.followDistance = 4.f;
    }
    glm::vec3 CameraPosition() const { return camera.transform().position(); }
};

TEST_F(ThirdPersonCameraTest, StandsBehindThePivotByYawAndPitch) {
    camera.yaw = 90.f;
    camera.pitch = 0.f;
    engine.Tick(1.f / 60.f);
    const glm::vec3 pivot(1.f, 1.f, 2.f);
    // Yaw 90 looks along +x, so standing 4 behind the pivot means (-3, 1, 2).
    EXPECT_NEAR(glm::distance(CameraPosition(), pivot - glm::vec3(4.f, 0.f, 0.f)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(camera.transform().forward(), glm::vec3(1.f, 0.f, 0.f)), 0.f, 1e-4f);

    camera.yaw = 0.f;
    camera.pitch = 30.f;  // above, looking down
    engine.Tick(1.f / 60.f);
    // The sine of 30 degrees is 0.5, so the camera rises 2 above the pivot to y = 3.
    EXPECT_NEAR(CameraPosition().y, 1.f + 4.f * 0.5f, 1e-4f);
    EXPECT_LT(camera.transform().forward().y, 0.f);
}

TEST_F(ThirdPersonCameraTest, PitchStaysWithinItsLimits) {
    camera.minPitch = -10.f;
    camera.maxPitch = 60.f;
    // A negative y raises the pitch, which is why -500 ends at the upper limit.
    camera.AddLook({0.f, -500.f});  // looking far down
    EXPECT_EQ(camera.pitch, 60.f);
    camera.AddLook({0.f, 500.f});
    EXPECT_EQ(camera.pitch, -10.f);
    // A NaN in the yaw part must leave the pitch where it was.
    camera.AddLook({std::nanf(""), 0.f});
    EXPECT_EQ(camera.pitch, -10.f);
}

TEST_F(ThirdPersonCameraTest, SmoothingTrailsThenCatchesUp) {
    camera.followSmoothing = 5.f;
    camera.pitch = 0.f;
    engine.Tick(1.f / 60.f);
    targetObject.transform().SetPosition({11.f, 0.f, 2.f});
    engine.Tick(1.f / 60.f);
    // The target jumped from x = 1 to 11, and one frame may cover less than 4 of those 10 units.
    EXPECT_LT(camera.pivot().x, 5.f);
    engine.RunFrames(180);
    EXPECT_NEAR(camera.pivot().x, 11.f, 1e-2f);
}

TEST_F(ThirdPersonCameraTest, PullsInBeforeAWall) {
    camera.collisionPullIn = true;
    camera.collisionRadius = 0.2f;
    camera.pitch = 0.f;
    camera.yaw = 0.f;
    chartest::MakeBlock("wall", {1.f, 1.f, -0.5f}, {4.f, 4.f, 1.f});  // its face at z = 0, 2 behind
    engine.Tick(1.f / 60.f);
    // Unblocked, the camera would stand at z = 2 - 4 = -2, beyond the wall. It stops its radius of
    // 0.2 in front of the face at z = 0.
    EXPECT_NEAR(CameraPosition().z, 0.2f, 1e-3f);
}

}  // namespace
}  // namespace engine
