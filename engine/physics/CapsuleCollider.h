#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` along the local axis `direction` (0 X, 1 Y, 2 Z); `height` is the
// whole length, caps included. The scale along the axis scales the height, the larger of the
// other two the radius.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.f;
    int direction = 1;

    std::optional<ColliderShape> BuildShape(glm::vec3 lossyScale) const override;
    ShapeKey ShapeOf(glm::vec3 lossyScale) const override;
    glm::quat ShapeRotation() const override;
};

}  // namespace engine
