#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// Level geometry: triangles (index triples into `vertices`, in the object's local space, scaled
// with it). Always static, also on an object with a Rigidbody. After changing the lists at run
// time, call MeshChanged so the world rebuilds the shape.
class MeshCollider : public Collider {
public:
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;

    void MeshChanged() { ++_version; }

    std::optional<ColliderShape> BuildShape(glm::vec3 lossyScale) const override;
    ShapeKey ShapeOf(glm::vec3 lossyScale) const override;

private:
    std::uint32_t _version = 0;
};

}  // namespace engine
