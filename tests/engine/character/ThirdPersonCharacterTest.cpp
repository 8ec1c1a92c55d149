/*
 * Checks how a character walks, jumps, falls and meets walls and steps on simple box geometry. The
 * fixture stands it at the origin on the floor and counts its landing and jump callbacks. Tests
 * set a movement input, which stays in force until it is changed, run a stretch of simulated time
 * and compare position, velocity and the counters. Teleporting and the movement direction are read
 * without a frame in between.
 */
#include "engine/character/ThirdPersonCharacter.h"

#include <cmath>

#include <gtest/gtest.h>

#include "CharacterTestScene.h"
#include "engine/character/CharacterMovement.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr float kFrame = 1.f / 60.f;

class ThirdPersonCharacterTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject& floor = chartest::MakeFloor();
    ThirdPersonCharacter& character = chartest::MakeCharacter();
    int landed = 0;
    int jumped = 0;

    void SetUp() override {
        character.LandedCallback.Add([this] { ++landed; });
        character.JumpedCallback.Add([this] { ++jumped; });
    }
    // Rounding matters because dividing by the float frame length can come out just under a whole
    // number, and a plain cast would then drop a frame. Seconds(0.5f) is meant to run 30.
    void Seconds(float s) { engine.RunFrames(static_cast<int>(std::round(s / kFrame)), kFrame); }
};

TEST_F(ThirdPersonCharacterTest, WalksOnTheFloorAtItsMaximumSpeed) {
    character.maxWalkSpeed = 4.f;
    character.SetMovementInput({0.f, 1.f});
    Seconds(2.f);
    // At 4 units/s for 2 s the walk would be 8 long. Speeding up costs 0.4 of that, so z is
    // expected near 7.6, give or take 0.3.
    const glm::vec3 p = character.position();
    // 4 units/s, less the quarter second of acceleration (20 units/s^2)
    EXPECT_NEAR(p.z, 8.f - 0.4f, 0.3f);
    EXPECT_NEAR(p.x, 0.f, 1e-3f);
    EXPECT_NEAR(p.y, 0.f, 0.02f);
    EXPECT_NEAR(character.velocity().z, 4.f, 0.05f);
    EXPECT_TRUE(character.isGrounded());
    EXPECT_EQ(landed, 0);  // it started on the ground

    // Without input the character must come to rest within half a second, not glide on.
    character.SetMovementInput({0.f, 0.f});
    Seconds(0.5f);
    EXPECT_NEAR(glm::length(character.velocity()), 0.f, 1e-3f);
}

TEST_F(ThirdPersonCharacterTest, StopsAtAWall) {
    chartest::MakeBlock("wall", {0.f, 1.f, 3.5f}, {10.f, 2.f, 1.f});  // its face at z = 3
    character.SetMovementInput({0.f, 1.f});
    Seconds(3.f);
    const glm::vec3 p = character.position();
    // The capsule's radius is 0.4, so its centre stops at about z = 2.6. The two checks accept 2.5
    // to 2.62, allowing a small gap and a slight overlap.
    EXPECT_LE(p.z, 3.f - 0.4f + 0.02f);
    EXPECT_GE(p.z, 3.f - 0.4f - 0.1f);
    EXPECT_NEAR(character.velocity().z, 0.f, 0.5f);
    EXPECT_NEAR(p.y, 0.f, 0.02f);
}

TEST_F(ThirdPersonCharacterTest, SlidesAlongAWallItMeetsAtAnAngle) {
    chartest::MakeBlock("wall", {0.f, 1.f, 3.5f}, {20.f, 2.f, 1.f});
    // Normalised, the input pushes equally into the wall and along it. The wall may take away only
    // the z part, and it reaches to x = 10 so there is room to slide.
    character.SetMovementInput(glm::normalize(glm::vec2(1.f, 1.f)));
    Seconds(3.f);
    EXPECT_LE(character.position().z, 3.f - 0.4f + 0.02f);
    EXPECT_GT(character.position().x, 5.f);
}

TEST_F(ThirdPersonCharacterTest, JumpsAndLandsOnce) {
    character.jumpHeight = 1.f;
    // A few frames on the ground come first, because Jump works only from there.
    Seconds(0.1f);
    character.Jump();
    float top = 0.f;
    for (int i = 0; i < 120; ++i) {
        engine.Tick(kFrame);
        // The height is sampled once a frame and the real peak can lie between two samples, hence
        // the leeway of 0.1 below.
        top = std::max(top, character.position().y);
    }
    EXPECT_EQ(jumped, 1);
    EXPECT_EQ(landed, 1);
    EXPECT_NEAR(top, 1.f, 0.1f);
    EXPECT_NEAR(character.position().y, 0.f, 0.02f);
    EXPECT_TRUE(character.isGrounded());
}

TEST_F(ThirdPersonCharacterTest, NoJumpInTheAir) {
    character.SetPosition({0.f, 3.f, 0.f});
    engine.Tick(kFrame);
    // The call must be dropped, not stored until the landing: the counter is still 0 after the
    // character has come down.
    character.Jump();
    Seconds(1.5f);
    EXPECT_EQ(jumped, 0);
    EXPECT_EQ(landed, 1);  // the fall ends once
    EXPECT_NEAR(character.position().y, 0.f, 0.02f);
}

TEST_F(ThirdPersonCharacterTest, FollowsTheGroundDownASmallStep) {
    // The fixture's floor has its top at y = 0 and would hold the character up over the lower
    // block, so it is switched off first.
    floor.SetActive(false);
    chartest::MakeBlock("upper", {0.f, -0.5f, 0.f}, {4.f, 1.f, 4.f});
    chartest::MakeBlock("lower", {0.f, -0.7f, 10.f}, {4.f, 1.f, 16.f});  // top 0.2 lower, from z = 2
    character.SetMovementInput({0.f, 1.f});
    Seconds(1.5f);
    EXPECT_GT(character.position().z, 4.f);
    EXPECT_NEAR(character.position().y, -0.2f, 0.03f);
    EXPECT_EQ(landed, 0);  // snapped down, never in the air
}

TEST_F(ThirdPersonCharacterTest, MovesRelativeToTheCameraAndFacesTheWay) {
    auto& camera = GameObject::Create("camera");
    // The tilt of 30 must not leak into the movement: the directions expected below are level and
    // of full length.
    camera.transform().SetRotation(Transform::Euler({30.f, 90.f, 0.f}));  // looking along +x, tilted down
    character.cameraTransform.Reset(&camera.transform());
    struct Case {
        glm::vec2 input;
        glm::vec3 direction;
    };
    const Case cases[] = {
        {{0.f, 1.f}, {1.f, 0.f, 0.f}},   // forward is the camera's forward on the ground
        {{1.f, 0.f}, {0.f, 0.f, -1.f}},  // right is the camera's right
        {{0.f, -1.f}, {-1.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        character.SetMovementInput(c.input);
        // Computed from the current input and camera on request, so no tick is needed between the
        // cases.
        const glm::vec3 d = character.MovementDirection();
        EXPECT_NEAR(glm::distance(d, c.direction), 0.f, 1e-4f) << c.input.x << "," << c.input.y;
    }
    character.SetMovementInput({0.f, 1.f});
    Seconds(1.f);
    EXPECT_GT(character.position().x, 2.f);
    EXPECT_NEAR(character.position().z, 0.f, 1e-2f);
    const glm::vec3 facing = character.transform().forward();
    EXPECT_NEAR(facing.x, 1.f, 1e-3f);
}

TEST_F(ThirdPersonCharacterTest, ZeroSpeedStandsStillWhateverTheInput) {
    character.maxWalkSpeed = 0.f;
    character.SetMovementInput({1.f, 1.f});
    Seconds(1.f);
    // The length covers all three axes, so sinking or rising would fail as well as walking.
    EXPECT_NEAR(glm::length(character.position()), 0.f, 0.02f);
}

TEST_F(ThirdPersonCharacterTest, TeleportRestsAndFindsTheGround) {
    character.SetMovementInput({0.f, 1.f});
    Seconds(0.5f);
    // The character is moving when it is placed. Velocity, ground contact and position must all be
    // right at once, without a frame to settle them, although the movement input is still set.
    character.SetPosition({5.f, 0.f, -5.f});
    EXPECT_EQ(glm::length(character.velocity()), 0.f);
    EXPECT_TRUE(character.isGrounded());
    EXPECT_EQ(character.position(), glm::vec3(5.f, 0.f, -5.f));
}

}  // namespace
}  // namespace engine
