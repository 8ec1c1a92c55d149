/*
 * Turns the box into four corner points. Objects that UILayout places get corners in canvas space,
 * with the canvas recorded in the shape; others get the x and y of their world position.
 */
#include "engine/ui/BoxCollider2D.h"

#include <cmath>

#include <glm/mat3x3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/UILayout.h"

namespace engine {

REGISTER_DERIVED_COMPONENT(engine::BoxCollider2D, engine::Collider2D, size);

std::optional<Collider2DShape> BoxCollider2D::Shape() const {
    // A box without area yields no shape at all.
    if (size.x <= 0.f || size.y <= 0.f) return std::nullopt;
    const glm::vec2 half = size * 0.5f;
    // Corners run around the outline, so neighbours in the array share an edge.
    const glm::vec2 local[4] = {offset + glm::vec2(-half.x, -half.y), offset + glm::vec2(-half.x, half.y),
                                offset + glm::vec2(half.x, half.y), offset + glm::vec2(half.x, -half.y)};
    Collider2DShape shape;
    if (const auto placement = UILayout::PlacementOf(gameObject())) {
        shape.space = placement->canvas;
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 p = placement->toCanvas * glm::vec3(local[i], 1.f);
            shape.corners[i] = {p.x, p.y};
        }
    } else {
        const glm::mat4 world = transform().localToWorldMatrix();
        for (int i = 0; i < 4; ++i) {
            // w is 1 so that the matrix's translation applies.
            const glm::vec4 p = world * glm::vec4(local[i], 0.f, 1.f);
            shape.corners[i] = {p.x, p.y};
        }
    }
    return shape;
}

}  // namespace engine
