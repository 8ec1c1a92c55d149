#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` around `center`; the largest axis of its object's scale scales it.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    std::optional<ColliderShape> BuildShape(glm::vec3 lossyScale) const override;
    ShapeKey ShapeOf(glm::vec3 lossyScale) const override;
};

}  // namespace engine
