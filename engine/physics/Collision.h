#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One contact point of a collision, seen from the receiving collider.
struct ContactPoint {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};  // from the other collider towards the receiving one
};

// What OnCollisionEnter / Stay / Exit receive: the other side of the contact. Valid during the
// call only; keep Refs to the objects, not the Collision.
class Collision {
public:
    Collision(Collider& other, glm::vec3 relativeVelocity, const ContactPoint* contact)
        : _other(&other),
          _relativeVelocity(relativeVelocity),
          _contact(contact ? *contact : ContactPoint{}),
          _contactCount(contact ? 1 : 0) {}

    Collider& collider() const { return *_other; }
    GameObject& gameObject() const;
    Transform& transform() const;
    Rigidbody* rigidbody() const;
    // The other collider's velocity relative to the receiving one's, as they met.
    glm::vec3 relativeVelocity() const { return _relativeVelocity; }
    // The deepest point (none on exit).
    int contactCount() const { return _contactCount; }
    const ContactPoint& GetContact(int index) const { return _contact; }

private:
    Collider* _other;
    glm::vec3 _relativeVelocity;
    ContactPoint _contact;
    int _contactCount;
};

}  // namespace engine
