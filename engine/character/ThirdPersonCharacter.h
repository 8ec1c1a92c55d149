#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class CharacterMovement;

// A third-person walking character: turns a 2D movement input into a walk on the ground
// relative to the camera (right * x + forward * y, both flattened onto the ground plane; the
// world axes when there is no camera), accelerates towards `maxWalkSpeed` in that direction,
// brakes without input, jumps, and turns to face where it walks. The physics is its
// CharacterMovement (same object).
//
// The input comes from whoever sets it each frame (CharacterInput, a bot brain, a test); it
// holds until set again.
class ThirdPersonCharacter : public Component {
public:
    float maxWalkSpeed = 5.f;
    // Units per second squared towards the wanted velocity with input / towards rest without.
    float acceleration = 20.f;
    float deceleration = 25.f;
    // Share of the acceleration available in the air.
    float airControl = 0.3f;
    float jumpHeight = 1.2f;
    // Degrees per second of turning towards the movement.
    float rotationRate = 720.f;
    bool orientToMovement = true;
    // The camera the input is relative to (optional).
    Ref<Transform> cameraTransform;

    // While true the touch joystick's movement input reads zero (see CharacterInput);
    // keyboard movement is not affected.
    bool isStop = false;
    // Raised on every input update of the touch joystick: true when its input is not zero.
    Callback<bool> MovingCallback;
    Callback<> LandedCallback;
    Callback<> JumpedCallback;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // The movement input, (x right, y forward), length at most 1 after clamping.
    void SetMovementInput(const glm::vec2& input);
    glm::vec2 movementInput() const { return _input; }
    // The world direction the current input asks for (length 0..1).
    glm::vec3 MovementDirection() const;
    // Jumps at the next fixed step when on the ground.
    void Jump();
    void StopJumping() { _jumpQueued = false; }

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& rotation);
    // Yaw about the vertical axis, degrees.
    void SetYaw(float degrees);
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    bool isGrounded() const;

    CharacterMovement* movement() const { return _movement.Get(); }

private:
    Ref<CharacterMovement> _movement;
    glm::vec2 _input{0.f};
    bool _jumpQueued = false;
};

}  // namespace engine
