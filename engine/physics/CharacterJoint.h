#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;

// Joins the Rigidbody of its object to `connectedBody` (none: to the world) at `anchor`, as a
// limb hangs on a body: the two may swing apart by at most `swingLimit` degrees about the
// anchor and twist by at most `twistLimit` degrees about `axis`. Anchor and axis are in the
// object's local space. The pose the two bodies have when the joint first takes hold (its
// object active, both bodies in the world) is its rest; a joint between two kinematic bodies
// waits, and holds from the moment one of them is let go.
class CharacterJoint : public Component {
public:
    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0.f};
    glm::vec3 axis{0.f, 1.f, 0.f};
    float swingLimit = 40.f;
    float twistLimit = 20.f;

    // The joint is in the world (both bodies are there).
    bool IsJoined() const;
    // It holds right now (one of its bodies is dynamic).
    bool IsHolding() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    PhysicsSystem* _system = nullptr;
    JointId _id;
    // The world's ids of the two bodies the joint was made between.
    BodyId _bodyA;
    BodyId _bodyB;
    bool _toWorld = false;
};

}  // namespace engine
