#pragma once

namespace engine {

class Collider2D;
class GameObject;

// A contact between two solid 2D colliders, as seen from `collider`'s object.
class Collision2D {
public:
    Collision2D(Collider2D& own, Collider2D& other) : collider(&own), otherCollider(&other) {}

    Collider2D* collider;
    Collider2D* otherCollider;
    GameObject& gameObject() const;
};

}  // namespace engine
