/*
 * Answers for the other collider: its object, its transform and its body, which is null when it is
 * static.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

GameObject& Collision::gameObject() const {
    return _other->gameObject();
}
Transform& Collision::transform() const {
    return _other->transform();
}
Rigidbody* Collision::rigidbody() const {
    return _other->attachedRigidbody();
}

}  // namespace engine
