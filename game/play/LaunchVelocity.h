#pragma once

#include <glm/vec3.hpp>

#include "game/foundation/GameEnum.h"

// The launch velocity of a throw from one point to another under gravity `g` (metres per second
// squared, pulling down the vertical axis), by the throwable's launch type:
// - VelocityByAngle: launched at an elevation of 45 degrees, as fast as the target asks;
// - VelocitiesBySpeed: launched at `speed`, of the two elevations that reach the target the lower.
// A target that cannot be reached that way gives (0, 0, 0): one straight above or below the
// start (no way to face), one too high for 45 degrees, one out of reach at `speed`.
// For horizontal distance d and height h of the target above the start:
//   at speed s:  tan θ = (s² − √(s⁴ − g(g d² + 2 h s²))) / (g d)
//   at angle θ:  s² = g d² / (2 cos²θ (d tan θ − h))
class LaunchVelocity {
public:
    LaunchVelocity() = delete;

    static constexpr float ElevationDegrees = 45.f;

    static glm::vec3 For(GameEnum::LaunchType type, const glm::vec3& from, const glm::vec3& to, float speed, float g);
    static glm::vec3 ByAngle(const glm::vec3& from, const glm::vec3& to, float elevationDegrees, float g);
    static glm::vec3 BySpeed(const glm::vec3& from, const glm::vec3& to, float speed, float g);
};
