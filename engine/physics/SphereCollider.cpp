/*
 * Builds the physics sphere for a collider, deriving its shape and the key for that shape from the
 * same radius, so the two agree.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

REGISTER_DERIVED_COMPONENT(SphereCollider, Collider, radius);

namespace {
// Radius 0.5 at scale (1, -3, 2) gives 1.5; signs are dropped.
float RadiusAt(float radius, glm::vec3 s) {
    return std::abs(radius) * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}
}  // namespace

std::optional<ColliderShape> SphereCollider::BuildShape(glm::vec3 lossyScale) const {
    return SphereShape{RadiusAt(radius, lossyScale)};
}

Collider::ShapeKey SphereCollider::ShapeOf(glm::vec3 lossyScale) const {
    return {RadiusAt(radius, lossyScale)};
}

}  // namespace engine
