#include "engine/physics/CapsuleCollider.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

REGISTER_DERIVED_COMPONENT(CapsuleCollider, Collider, radius, height, direction);

namespace {
// Radius and total height at the given scale, by the capsule's axis.
std::pair<float, float> SizeAt(float radius, float height, int direction, glm::vec3 s) {
    s = glm::abs(s);
    const int axis = direction == 0 || direction == 2 ? direction : 1;
    const float along = s[axis];
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = std::abs(radius) * across;
    return {r, std::max(std::abs(height) * along, 2.f * r)};
}
}  // namespace

std::optional<ColliderShape> CapsuleCollider::BuildShape(glm::vec3 lossyScale) const {
    const auto [r, h] = SizeAt(radius, height, direction, lossyScale);
    return CapsuleShape{r, h};
}

Collider::ShapeKey CapsuleCollider::ShapeOf(glm::vec3 lossyScale) const {
    const auto [r, h] = SizeAt(radius, height, direction, lossyScale);
    return {r, h, static_cast<float>(direction)};
}

glm::quat CapsuleCollider::ShapeRotation() const {
    // The world's capsules stand along Y; turn Y onto the chosen axis.
    if (direction == 0) return glm::angleAxis(-glm::half_pi<float>(), glm::vec3(0.f, 0.f, 1.f));
    if (direction == 2) return glm::angleAxis(glm::half_pi<float>(), glm::vec3(1.f, 0.f, 0.f));
    return glm::quat(1.f, 0.f, 0.f, 0.f);
}

}  // namespace engine
