/*
 * Passes velocity, force and sleep calls to the physics world under the body's id, and takes the
 * pose from either the transform or the world. Without a system or an id, velocities read as zero
 * and the calls that would change the body return early.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

REGISTER_COMPONENT(Rigidbody, mass, drag, angularDrag, useGravity, isKinematic, constraints);

glm::vec3 Rigidbody::velocity() const {
    return _system && _id ? _system->World().Velocity(_id) : glm::vec3(0.f);
}

void Rigidbody::SetVelocity(glm::vec3 v) {
    if (!_system || !_id) return;
    _system->SyncBody(*this);  // isKinematic may have changed since the last step
    _system->World().SetVelocity(_id, v);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return _system && _id ? _system->World().AngularVelocity(_id) : glm::vec3(0.f);
}

void Rigidbody::SetAngularVelocity(glm::vec3 w) {
    if (!_system || !_id) return;
    _system->SyncBody(*this);
    _system->World().SetAngularVelocity(_id, w);
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (!_system || !_id) return;
    // A field changed since the last step, such as isKinematic, is sent first, so the force meets
    // the body in its current mode.
    _system->SyncBody(*this);
    _system->World().AddForce(_id, force, mode);
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
    if (!_system || !_id) return;
    _system->SyncBody(*this);
    _system->World().AddTorque(_id, torque, mode);
}

glm::vec3 Rigidbody::position() const {
    // A kinematic body follows its transform, so a MovePosition shows here at once, before the
    // next step.
    if (!_system || !_id || isKinematic) return transform().position();
    return _system->World().Position(_id);
}

glm::quat Rigidbody::rotation() const {
    if (!_system || !_id || isKinematic) return transform().rotation();
    return _system->World().Rotation(_id);
}

// The transform leads: the system moves kinematic bodies to it (pushing) and teleports dynamic ones.
void Rigidbody::MovePosition(glm::vec3 p) {
    transform().SetPosition(p);
}
void Rigidbody::MoveRotation(glm::quat q) {
    transform().SetRotation(q);
}

bool Rigidbody::IsSleeping() const {
    return _system && _id && _system->World().IsSleeping(_id);
}

void Rigidbody::WakeUp() {
    if (_system && _id) _system->World().WakeUp(_id);
}

// A body that already has a system is enabled there again, even if Current() would now give
// another.
void Rigidbody::OnEnable() {
    (_system ? *_system : PhysicsSystem::Current()).Enable(*this);
}

void Rigidbody::OnDisable() {
    if (_system) _system->Disable(*this);
}

}  // namespace engine
