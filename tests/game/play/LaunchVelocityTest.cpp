/*
 * Checks that a launch velocity carries a point to its target under gravity, or is zero when no
 * throw gets there. One table of cases feeds a parameterised test that asks for the velocity,
 * flies the point with its own formula and compares the end with the target. A separate test
 * covers the choice between the two angles that a given speed allows.
 */
#include "game/play/LaunchVelocity.h"

#include <cmath>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace {

using GameEnum::LaunchType;

constexpr float kG = 9.81f;

struct LaunchCase {
    const char* name;
    LaunchType type;
    glm::vec3 from;
    glm::vec3 to;
    // Length the velocity must have in the by-speed cases; the by-angle cases pass 0 and are held
    // to 45 degrees instead.
    float speed;
    bool reaches;  // false: (0, 0, 0), nothing is thrown
};

// Where a point launched at v from `from` is when it has covered the horizontal distance to `to`.
glm::vec3 ArrivesAt(const glm::vec3& from, const glm::vec3& to, const glm::vec3& v) {
    const float d = glm::length(glm::vec3(to.x - from.x, 0.f, to.z - from.z));
    // Horizontal speed does not change in flight, so it gives the time; a purely vertical v would
    // divide by zero. For AngleLevel, 8 m at 45 degrees needs 8.86 m/s, 6.26 of it along the
    // ground: 1.28 s, in which the climb and the fall are both 8 m.
    const float t = d / glm::length(glm::vec3(v.x, 0.f, v.z));
    return from + v * t + glm::vec3(0.f, -0.5f * kG * t * t, 0.f);
}

float Elevation(const glm::vec3& v) {
    return glm::degrees(std::atan2(v.y, glm::length(glm::vec3(v.x, 0.f, v.z))));
}

class LaunchVelocityTest : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(LaunchVelocityTest, ReachesTheTargetOrThrowsNothing) {
    const LaunchCase c = GetParam();
    const glm::vec3 v = LaunchVelocity::For(c.type, c.from, c.to, c.speed, kG);
    if (!c.reaches) {
        EXPECT_EQ(v, glm::vec3(0.f));
        return;
    }
    // An ASSERT, because a zero velocity would make ArrivesAt divide by zero.
    ASSERT_GT(glm::length(v), 0.f);
    const glm::vec3 at = ArrivesAt(c.from, c.to, v);
    EXPECT_LT(glm::distance(at, c.to), 1e-3f) << "lands at (" << at.x << ", " << at.y << ", " << at.z << ")";
    if (c.type == LaunchType::VelocityByAngle) {
        EXPECT_NEAR(Elevation(v), 45.f, 1e-3f);
    } else {
        EXPECT_NEAR(glm::length(v), c.speed, 1e-3f);
    }
}

// SpeedTooHigh fails on height alone: 10 m/s straight up climbs s²/2g = 5.1 m, short of 6. The
// case names end up in the test names, so gtest wants them unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Throws, LaunchVelocityTest,
    ::testing::Values(LaunchCase{"AngleLevel", LaunchType::VelocityByAngle, {0, 1, 0}, {8, 1, 0}, 0, true},
                      LaunchCase{"AngleUpOntoATable", LaunchType::VelocityByAngle, {0, 1.2f, 0}, {3, 2.5f, 4}, 0, true},
                      LaunchCase{"AngleDown", LaunchType::VelocityByAngle, {2, 3, -1}, {-4, 0.5f, 5}, 0, true},
                      // at 45 degrees a target as high as it is far is never reached
                      LaunchCase{"AngleTooSteep", LaunchType::VelocityByAngle, {0, 0, 0}, {3, 3, 0}, 0, false},
                      LaunchCase{"AngleStraightUp", LaunchType::VelocityByAngle, {0, 0, 0}, {0, 4, 0}, 0, false},
                      LaunchCase{"SpeedLevel", LaunchType::VelocitiesBySpeed, {0, 1, 0}, {8, 1, 0}, 10, true},
                      LaunchCase{"SpeedUp", LaunchType::VelocitiesBySpeed, {0, 1.2f, 0}, {-3, 2.5f, 4}, 9, true},
                      LaunchCase{"SpeedDown", LaunchType::VelocitiesBySpeed, {0, 4, 0}, {6, 0, 6}, 9, true},
                      // 8 m at 8 m/s: the longest throw is s²/g = 6.5 m
                      LaunchCase{"SpeedOutOfReach", LaunchType::VelocitiesBySpeed, {0, 1, 0}, {8, 1, 0}, 8, false},
                      LaunchCase{"SpeedTooHigh", LaunchType::VelocitiesBySpeed, {0, 0, 0}, {1, 6, 0}, 10, false},
                      LaunchCase{"SpeedStraightBelow", LaunchType::VelocitiesBySpeed, {1, 3, 1}, {1, 0, 1}, 10, false},
                      LaunchCase{"SpeedNone", LaunchType::VelocitiesBySpeed, {0, 1, 0}, {4, 1, 0}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LaunchVelocityTest, BySpeedTakesTheFlatterOfTheTwoWays) {
    // 6 m away on the level at 10 m/s: sin 2θ = g d / s², the two ways at 18 and 72 degrees.
    const glm::vec3 v = LaunchVelocity::BySpeed({0, 0, 0}, {6, 0, 0}, 10.f, kG);
    // asin(0.5886) is 36.06 degrees and half of it 18.03; the steeper way is 90 degrees minus
    // that.
    const float expected = 0.5f * glm::degrees(std::asin(kG * 6.f / 100.f));
    EXPECT_NEAR(Elevation(v), expected, 1e-3f);
    EXPECT_LT(expected, 20.f);
}

}  // namespace
