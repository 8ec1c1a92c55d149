/*
 * Hands the joint to the physics system while it is enabled; the system makes the world's joint
 * once the bodies are there.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

REGISTER_COMPONENT(CharacterJoint, connectedBody, anchor, axis, swingLimit, twistLimit);

bool CharacterJoint::IsJoined() const {
    return _system && _system->World().IsValid(_id);
}

// False while the joint is in the world but has nothing dynamic to hold.
bool CharacterJoint::IsHolding() const {
    return _system && _system->World().IsActive(_id);
}

void CharacterJoint::OnEnable() {
    (_system ? *_system : PhysicsSystem::Current()).Enable(*this);
}

void CharacterJoint::OnDisable() {
    if (_system) _system->Disable(*this);
}

}  // namespace engine
