#pragma once

#include <array>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Vec2Record.h"

namespace engine {

class Canvas;

// Where a 2D collider lies: a convex quad and the space it lies in (a root canvas for UI
// elements, nullptr for the xy plane of the world). Only colliders in one space meet.
struct Collider2DShape {
    std::array<glm::vec2, 4> corners{};
    const Canvas* space = nullptr;
};

// A 2D contact shape. On a UI element it lives in the element's own space (origin at its
// pivot), so it moves, turns and scales with the element on its canvas; elsewhere it lies
// in the world's xy plane at the object's transform. Overlaps are found by UI2DSystem at
// the fixed step; a trigger reports OnTriggerEnter2D / OnTriggerExit2D to the components
// of both objects. No rigid body is needed, and solid colliders do not push each other.
class Collider2D : public Component {
public:
    bool isTrigger = false;
    glm::vec2 offset{0.f, 0.f};

    void Awake() override;

    // nullopt when it has no area or cannot be placed (the base shape has none).
    virtual std::optional<Collider2DShape> Shape() const { return std::nullopt; }
};

}  // namespace engine
