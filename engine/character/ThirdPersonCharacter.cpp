/*
 * Drives a walking character from a stored 2D input. SetMovementInput and Jump only record what is
 * wanted; FixedUpdate turns it into a horizontal velocity and a launch speed, hands both to the
 * object's CharacterMovement, then turns the object towards its direction and raises the jump and
 * landing callbacks. Awake finds or adds that CharacterMovement, and without it FixedUpdate does
 * nothing. The input stays until it is replaced, while a jump request lasts for one fixed step.
 */
#include "engine/character/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/character/CharacterMovement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

REGISTER_COMPONENT(engine::ThirdPersonCharacter, maxWalkSpeed, acceleration, deceleration, airControl, jumpHeight,
                   rotationRate, orientToMovement, cameraTransform, isStop);

namespace engine {

namespace {

constexpr glm::vec3 kUp{0.f, 1.f, 0.f};

// Returns `to` itself once it is within reach, so the velocity settles exactly and never
// overshoots. From (0,0,0) to (5,0,0) with a step of 0.4 it gives (0.4,0,0).
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    if (len <= maxStep || len < 1e-6f) return to;
    return from + d * (maxStep / len);
}

// Signed difference b - a in degrees, in (-180, 180].
float DeltaAngle(float a, float b) {
    // fmod keeps the sign of its first argument, so d lies within one turn either way and a single
    // correction is enough. From 350 to 10: -340 becomes 20.
    float d = std::fmod(b - a, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

// Zero faces +Z and 90 faces +X, the same convention SetYaw uses.
float YawOf(const glm::quat& q) {
    const glm::vec3 f = q * glm::vec3(0.f, 0.f, 1.f);
    return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

void ThirdPersonCharacter::Awake() {
    CharacterMovement* movement = gameObject().GetComponent<CharacterMovement>();
    if (!movement) movement = &gameObject().AddComponent<CharacterMovement>();
    _movement.Reset(movement);
}

void ThirdPersonCharacter::Start() {
    if (_movement) _movement->ProbeGround();
}

void ThirdPersonCharacter::SetMovementInput(const glm::vec2& input) {
    glm::vec2 v = input;
    const float len = glm::length(v);
    if (len > 1.f) v /= len;
    // A NaN length fails the test above, and dividing by an infinite one gives NaN, so both kinds
    // of bad input end here as no input.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) v = glm::vec2(0.f);
    _input = v;
}

glm::vec3 ThirdPersonCharacter::MovementDirection() const {
    glm::vec3 forward(0.f, 0.f, 1.f);
    if (const Transform* cam = cameraTransform.Get()) {
        glm::vec3 f = cam->forward();
        f.y = 0.f;
        // a camera looking straight down walks along its top edge
        if (glm::length(f) < 1e-4f) {
            f = cam->up();
            f.y = 0.f;
        }
        if (glm::length(f) > 1e-4f) forward = glm::normalize(f);
    }
    // With forward at +Z this gives +X. The two are perpendicular unit vectors, so the result is
    // as long as the input.
    const glm::vec3 right = glm::cross(kUp, forward);
    return right * _input.x + forward * _input.y;
}

void ThirdPersonCharacter::Jump() {
    _jumpQueued = true;
}

void ThirdPersonCharacter::FixedUpdate() {
    CharacterMovement* movement = _movement.Get();
    if (!movement) return;
    const float dt = Time::deltaTime();
    const glm::vec3 direction = MovementDirection();
    const bool hasInput = glm::dot(direction, direction) > 1e-8f;
    const bool grounded = movement->isGrounded();

    glm::vec3 current = movement->velocity();
    current.y = 0.f;
    const glm::vec3 wanted = direction * std::max(0.f, maxWalkSpeed);
    // With the defaults and a 0.02 s step, speed changes by 20 * 0.02 = 0.4 on the ground and 0.12
    // in the air. Air control scales braking too.
    const float rate = (hasInput ? acceleration : deceleration) * (grounded ? 1.f : airControl);
    const glm::vec3 horizontal = MoveTowards(current, wanted, std::max(0.f, rate) * dt);

    float launch = 0.f;
    if (_jumpQueued && grounded && jumpHeight > 0.f) {
        // From v² = 2gh: with gravity 9.81, scale 1 and height 1.2 the launch is about 4.85.
        launch = std::sqrt(2.f * std::abs(Physics::gravity().y * movement->gravityScale) * jumpHeight);
    }
    // Cleared even when no jump came of it, so a press in the air is not saved for the landing.
    _jumpQueued = false;

    const bool landed = movement->Simulate(horizontal, launch, dt);

    if (orientToMovement && hasInput && rotationRate > 0.f) {
        const float current = YawOf(transform().rotation());
        const float target = glm::degrees(std::atan2(direction.x, direction.z));
        const float delta = DeltaAngle(current, target);
        const float step = rotationRate * dt;
        // 720 degrees per second allows 14.4 per 0.02 s step, taken the shorter way round. SetYaw
        // replaces the whole rotation, so any tilt is lost.
        SetYaw(current + std::clamp(delta, -step, step));
    }

    // Raised last, so listeners see the step's final position and facing.
    if (launch > 0.f) JumpedCallback.Invoke();
    if (landed) LandedCallback.Invoke();
}

glm::vec3 ThirdPersonCharacter::position() const {
    return transform().position();
}

void ThirdPersonCharacter::SetPosition(const glm::vec3& position) {
    if (_movement) {
        _movement->Teleport(position);
    } else {
        transform().SetPosition(position);
    }
}

glm::quat ThirdPersonCharacter::rotation() const {
    return transform().rotation();
}

void ThirdPersonCharacter::SetRotation(const glm::quat& rotation) {
    transform().SetRotation(rotation);
}

void ThirdPersonCharacter::SetYaw(float degrees) {
    transform().SetRotation(glm::angleAxis(glm::radians(degrees), kUp));
}

glm::vec3 ThirdPersonCharacter::velocity() const {
    return _movement ? _movement->velocity() : glm::vec3(0.f);
}

void ThirdPersonCharacter::SetVelocity(const glm::vec3& v) {
    if (_movement) _movement->SetVelocity(v);
}

bool ThirdPersonCharacter::isGrounded() const {
    return _movement && _movement->isGrounded();
}

}  // namespace engine
