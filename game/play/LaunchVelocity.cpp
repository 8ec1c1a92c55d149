/*
 * Solves a throw as a parabola without drag, in the vertical plane through both points. AimAt
 * reduces the points to a ground direction, a distance and a height, ByAngle or BySpeed finds the
 * missing speed or angle, and Launch turns the result back into a 3D vector.
 */
#include "game/play/LaunchVelocity.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace {

// Closer than this on the ground, a target has no direction to be thrown in.
constexpr float kMinDistance = 1e-4f;

// The facing stays zero when AimAt returns false; d and h are filled in either way.
struct Aim {
    glm::vec3 facing{0.f};  // unit, on the ground plane
    float d = 0.f;
    float h = 0.f;
};

bool AimAt(const glm::vec3& from, const glm::vec3& to, Aim& aim) {
    const glm::vec3 flat(to.x - from.x, 0.f, to.z - from.z);
    aim.d = glm::length(flat);
    aim.h = to.y - from.y;
    if (aim.d < kMinDistance) return false;
    aim.facing = flat / aim.d;
    return true;
}

glm::vec3 Launch(const Aim& aim, float speed, float angle) {
    return aim.facing * (speed * std::cos(angle)) + glm::vec3(0.f, speed * std::sin(angle), 0.f);
}

}  // namespace

glm::vec3 LaunchVelocity::For(GameEnum::LaunchType type, const glm::vec3& from, const glm::vec3& to, float speed,
                              float g) {
    // Any other launch type goes by angle, and `speed` is then ignored.
    if (type == GameEnum::LaunchType::VelocitiesBySpeed) return BySpeed(from, to, speed, g);
    return ByAngle(from, to, ElevationDegrees, g);
}

glm::vec3 LaunchVelocity::ByAngle(const glm::vec3& from, const glm::vec3& to, float elevationDegrees, float g) {
    Aim aim;
    if (!AimAt(from, to, aim) || g <= 0.f) return glm::vec3(0.f);
    const float angle = glm::radians(elevationDegrees);
    const float cos = std::cos(angle);
    // How far the straight line at this angle passes above the target, which is what gravity must
    // pull the throw down by. At 45 degrees with d 10, h 2 and g 10 it is 8, and the speed is
    // sqrt(125), about 11.2.
    const float rise = aim.d * std::tan(angle) - aim.h;
    if (rise <= 0.f || cos <= 0.f) return glm::vec3(0.f);
    const float speed = std::sqrt(g * aim.d * aim.d / (2.f * cos * cos * rise));
    return Launch(aim, speed, angle);
}

glm::vec3 LaunchVelocity::BySpeed(const glm::vec3& from, const glm::vec3& to, float speed, float g) {
    Aim aim;
    if (!AimAt(from, to, aim) || speed <= 0.f) return glm::vec3(0.f);
    // Without gravity the only way is the straight line, reached at any speed.
    if (g <= 0.f) return glm::normalize(to - from) * speed;
    const float s2 = speed * speed;
    // Negative means out of reach. With speed 10, g 10 and h 0, a d of 10 gives exactly 0 and an
    // angle of 45 degrees; a d of 11 gives -2100.
    const float reach = s2 * s2 - g * (g * aim.d * aim.d + 2.f * aim.h * s2);
    if (reach < 0.f) return glm::vec3(0.f);
    const float angle = std::atan((s2 - std::sqrt(reach)) / (g * aim.d));
    return Launch(aim, speed, angle);
}
