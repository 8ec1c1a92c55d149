/*
 * Copies the triangle lists into a world shape, with the scale applied to the vertices themselves.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"

namespace engine {

REGISTER_DERIVED_COMPONENT(MeshCollider, Collider, vertices, triangles);

std::optional<ColliderShape> MeshCollider::BuildShape(glm::vec3 lossyScale) const {
    MeshShape mesh;
    mesh.vertices.reserve(vertices.size());
    for (const glm::vec3& v : vertices) mesh.vertices.push_back(v * lossyScale);
    mesh.indices.reserve(triangles.size());
    // A negative index can only be a mistake; the world skips triangles out of range.
    for (int i : triangles) mesh.indices.push_back(i < 0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(i));
    return mesh;
}

// Compared instead of the lists, which would be slow. Moving one vertex leaves scale and counts
// alike, so that change shows here through _version alone, which MeshChanged raises.
Collider::ShapeKey MeshCollider::ShapeOf(glm::vec3 lossyScale) const {
    return {lossyScale.x,
            lossyScale.y,
            lossyScale.z,
            static_cast<float>(vertices.size()),
            static_cast<float>(triangles.size()),
            static_cast<float>(_version)};
}

}  // namespace engine
