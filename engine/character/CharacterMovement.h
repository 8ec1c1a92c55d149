#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"

namespace engine {

class CapsuleCollider;
class Rigidbody;

// The physical side of a walking character: a capsule (CapsuleCollider along Y) on a
// dynamic Rigidbody of its object whose rotation the physics leaves alone. Each fixed step
// the character asks for a horizontal velocity; the movement probes the ground under the
// capsule, keeps it on the ground (snapping down slopes and small drops), applies gravity in
// the air, and hands the velocity to the body, whose contacts stop it at walls and slide it
// along them.
//
// Needs a Rigidbody and a CapsuleCollider on the same object (added on Awake when missing).
class CharacterMovement : public Component {
public:
    // Multiplies the world's gravity while in the air.
    float gravityScale = 1.f;
    // Steepest ground that still counts as ground, degrees.
    float slopeLimit = 50.f;
    // How far below the capsule the ground is still found and snapped to.
    float groundSnapDistance = 0.3f;
    // Layers that carry the character (triggers never do).
    int groundMask = static_cast<int>(Physics::DefaultRaycastLayers);

    void Awake() override;

    // One fixed step: horizontal velocity wanted for this step (y ignored), and an upward
    // launch speed when jumping (0 for none). Returns true when the step landed.
    bool Simulate(const glm::vec3& horizontalVelocity, float launchSpeed, float dt);

    // The velocity of the last step (what the body does, walls included).
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    bool isGrounded() const { return _grounded; }
    glm::vec3 groundNormal() const { return _groundNormal; }
    // Places the character, at rest and re-probing the ground.
    void Teleport(const glm::vec3& position);
    // Re-probes the ground now (without events).
    void ProbeGround();

    Rigidbody* body() const { return _body.Get(); }
    CapsuleCollider* capsule() const { return _capsule.Get(); }

private:
    struct GroundHit {
        bool found = false;
        float gap = 0.f;  // from the capsule's bottom down to the ground
        glm::vec3 normal{0.f, 1.f, 0.f};
    };
    GroundHit FindGround() const;

    Ref<Rigidbody> _body;
    Ref<CapsuleCollider> _capsule;
    glm::vec3 _velocity{0.f};
    glm::vec3 _groundNormal{0.f, 1.f, 0.f};
    bool _grounded = false;
    // after a launch the ground is not snapped to until the character falls again
    bool _rising = false;
};

}  // namespace engine
