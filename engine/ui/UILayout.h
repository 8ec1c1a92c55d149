#pragma once

#include <array>
#include <optional>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class GameObject;

// Where an element sits: its rectangle in its own space (origin at its pivot) and the
// affine map from that space to canvas space.
struct UIPlacement {
    Rect rect;
    glm::mat3 toCanvas{1.f};
    Canvas* canvas = nullptr;  // the root canvas

    std::array<glm::vec2, 4> CanvasCorners() const;  // bottom-left, top-left, top-right, bottom-right
    Rect CanvasBounds() const;
    // Canvas point into the element's space (nullopt when the element is squashed flat).
    std::optional<glm::vec2> CanvasToLocal(const glm::vec2& canvasPoint) const;
};

// Lays UI elements out. An element's parent is the object above it; its RectTransform
// places it in the parent's rectangle, and its Transform adds to that: localPosition
// (x, y) as an offset of the pivot, rotation about z and scale (x, y) around the pivot.
// An object without a RectTransform fills its parent's rectangle. The root canvas
// covers the canvas (its own transform is not used).
class UILayout {
public:
    // nullopt when the object is not under a canvas.
    static std::optional<UIPlacement> PlacementOf(const GameObject& go);
    static Canvas* RootCanvasOf(const GameObject& go);
    // Screen pixels to the element's own space, through its root canvas.
    static std::optional<glm::vec2> ScreenToLocal(const GameObject& go, const glm::vec2& screen);
    // Axis-aligned bounds of the element on the screen, in pixels from the top-left.
    static std::optional<Rect> ScreenRect(const GameObject& go);
};

}  // namespace engine
