#pragma once

#include <array>
#include <optional>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UILayout.h"

namespace engine {

class Canvas;

// The placement of a UI element in its parent's rectangle, beside the object's Transform
// (see UILayout). Anchors are fractions of the parent's rectangle; the element's size is
// the anchors' span plus `sizeDelta`; its pivot sits at the anchors' point chosen by
// `pivot`, moved by `anchoredPosition`.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.f, 0.f};
    glm::vec2 sizeDelta{100.f, 100.f};

    // The rectangle in the element's own space (origin at the pivot); empty when not
    // under a canvas.
    Rect rect() const;
    std::optional<UIPlacement> Placement() const;
    std::array<glm::vec2, 4> CanvasCorners() const;
    Rect CanvasRect() const;
    // Pixels from the top-left corner of the screen.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(const glm::vec2& screen) const;
    Canvas* canvas() const;

    // Sets the size along one axis (0 x, 1 y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
};

}  // namespace engine
