/*
 * Places the camera behind a target by yaw and pitch. LateUpdate adds the look input first and
 * then calls Place, which eases a stored pivot toward the target and pulls the camera in when a
 * ray hits something. SnapToTarget clears the pivot flag so that the placement jumps instead of
 * easing.
 */
#include "engine/character/ThirdPersonCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/character/CharacterInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/Vec2Record.h"

REGISTER_COMPONENT(engine::ThirdPersonCamera, target, targetOffset, followDistance, yaw, pitch, minPitch, maxPitch,
                   lookSensitivity, followSmoothing, collisionPullIn, collisionRadius, collisionMask, input);

namespace engine {

void ThirdPersonCamera::Start() {
    SnapToTarget();
}

void ThirdPersonCamera::LateUpdate() {
    if (input) AddLook(input->ReadLook());
    Place(Time::deltaTime());
}

void ThirdPersonCamera::AddLook(const glm::vec2& look) {
    // A NaN or infinity added to yaw would stay there in later frames.
    if (!std::isfinite(look.x) || !std::isfinite(look.y)) return;
    yaw += look.x * lookSensitivity.x;
    // looking up lowers the camera behind the target
    pitch -= look.y * lookSensitivity.y;
    pitch = std::clamp(pitch, std::min(minPitch, maxPitch), std::max(minPitch, maxPitch));
}

void ThirdPersonCamera::SnapToTarget() {
    _hasPivot = false;
    Place(0.f);
}

void ThirdPersonCamera::Place(float dt) {
    pitch = std::clamp(pitch, std::min(minPitch, maxPitch), std::max(minPitch, maxPitch));
    const Transform* t = target.Get();
    // Without a target the goal is the pivot itself, so the camera keeps orbiting the last point.
    const glm::vec3 goal = t ? t->position() + targetOffset : _pivot;
    if (followSmoothing > 0.f && _hasPivot) {
        // The exponential keeps the easing independent of frame rate: with followSmoothing 10, one
        // step of 0.1 s covers about 63% of the gap to a still goal, as do two of 0.05 s.
        _pivot += (goal - _pivot) * (1.f - std::exp(-followSmoothing * dt));
    } else {
        _pivot = goal;
    }
    _hasPivot = t != nullptr || _hasPivot;

    const glm::quat rotation = Transform::Euler(glm::vec3(pitch, yaw, 0.f));
    const glm::vec3 forward = rotation * glm::vec3(0.f, 0.f, 1.f);
    float distance = std::max(0.f, followDistance);
    if (collisionPullIn && distance > 0.f) {
        // a ray from inside the target's own capsule does not see that capsule
        RaycastHit hit;
        if (Physics::Raycast(_pivot, -forward, hit, distance, static_cast<std::uint32_t>(collisionMask),
                             QueryTriggerInteraction::Ignore)) {
            // A hit at 2 with collisionRadius 0.2 gives 1.8; one nearer than the radius gives 0.
            distance = std::max(0.f, hit.distance - collisionRadius);
        }
    }
    transform().SetPositionAndRotation(_pivot - forward * distance, rotation);
}

}  // namespace engine
