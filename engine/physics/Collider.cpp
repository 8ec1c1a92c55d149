/*
 * Links a collider to the physics system, which does the actual work; the link is made at the
 * first enable and outlasts a disable.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

REGISTER_COMPONENT(Collider, isTrigger, center);

Rigidbody* Collider::attachedRigidbody() const {
    return _body;
}

// A collider without a shape has no id, so it is never in the world.
bool Collider::InWorld() const {
    return _system && _id && _system->World().Enabled(_id);
}

glm::vec3 Collider::WorldCenter() const {
    return transform().TransformPoint(center);
}

void Collider::OnEnable() {
    (_system ? *_system : PhysicsSystem::Current()).Enable(*this);
}

void Collider::OnDisable() {
    if (_system) _system->Disable(*this);
}

}  // namespace engine
