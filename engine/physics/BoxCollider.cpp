/*
 * Gives the world half extents from the full size times the scale; signs are dropped, so a
 * mirrored object keeps a box of positive extents.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/GameObject.h"

#include <glm/common.hpp>

namespace engine {

REGISTER_DERIVED_COMPONENT(BoxCollider, Collider, size);

std::optional<ColliderShape> BoxCollider::BuildShape(glm::vec3 lossyScale) const {
    return BoxShape{glm::abs(size * lossyScale) * 0.5f};
}

Collider::ShapeKey BoxCollider::ShapeOf(glm::vec3 lossyScale) const {
    const glm::vec3 h = glm::abs(size * lossyScale);
    return {h.x, h.y, h.z};
}

}  // namespace engine
