/*
 * A rectangle collider, `size` across and centred on `offset` in the object's local space.
 */
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/ui/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    glm::vec2 size{1.f, 1.f};

    std::optional<Collider2DShape> Shape() const override;
};

}  // namespace engine
