#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, scaled with its object.
class BoxCollider : public Collider {
public:
    glm::vec3 size{1.f};

    std::optional<ColliderShape> BuildShape(glm::vec3 lossyScale) const override;
    ShapeKey ShapeOf(glm::vec3 lossyScale) const override;
};

}  // namespace engine
