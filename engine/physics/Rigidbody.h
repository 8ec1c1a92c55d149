#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsSystem;

// A body for the colliders of its object and of its children. Dynamic bodies are moved by the
// simulation, which writes their pose back to the transform after each step; kinematic bodies
// follow their transform and push dynamic bodies on the way. Moving the transform of a dynamic
// body teleports it.
//
// The fields may be changed at any time (the system sends them before each step); velocities
// and forces act on the body at once. While its object is inactive the body is out of the world
// and the velocity operations do nothing.
class Rigidbody : public Component {
public:
    float mass = 1.f;
    // Per second: each step scales the velocity by max(0, 1 - drag * dt).
    float drag = 0.f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = 0;  // BodyConstraints flags (freeze position / rotation per axis)

    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 v);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(glm::vec3 w);
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    // The body's pose in the world (the transform's, for kinematic bodies and between steps).
    glm::vec3 position() const;
    glm::quat rotation() const;
    // Kinematic: moves there during the next step, pushing what is in the way. Dynamic: teleports.
    void MovePosition(glm::vec3 position);
    void MoveRotation(glm::quat rotation);

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    BodyId PhysicsId() const { return _id; }

private:
    friend class PhysicsSystem;
    PhysicsSystem* _system = nullptr;
    BodyId _id;
    // What the world was last told, to send only changes.
    BodyDesc _sent;
    glm::vec3 _lastPosition{0.f};
    glm::quat _lastRotation{1.f, 0.f, 0.f, 0.f};
    std::uint64_t _poseStamp = ~std::uint64_t{0};  // the transform's stamp when last read
};

}  // namespace engine
