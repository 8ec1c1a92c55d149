/*
 * Answers geometry questions from a placement requested from UILayout on each call, so no result
 * is kept here. Without a placement, rectangles and corners come back zeroed and the hit test
 * fails.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

REGISTER_COMPONENT(engine::RectTransform, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);

std::optional<UIPlacement> RectTransform::Placement() const {
    return UILayout::PlacementOf(gameObject());
}

Rect RectTransform::rect() const {
    const auto p = Placement();
    return p ? p->rect : Rect{};
}

std::array<glm::vec2, 4> RectTransform::CanvasCorners() const {
    const auto p = Placement();
    return p ? p->CanvasCorners() : std::array<glm::vec2, 4>{};
}

Rect RectTransform::CanvasRect() const {
    const auto p = Placement();
    return p ? p->CanvasBounds() : Rect{};
}

Rect RectTransform::ScreenRect() const {
    return UILayout::ScreenRect(gameObject()).value_or(Rect{});
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screen) const {
    const auto p = Placement();
    if (!p) return false;
    const auto local = p->CanvasToLocal(p->canvas->ScreenToCanvas(screen));
    return local && p->rect.Contains(*local);
}

Canvas* RectTransform::canvas() const {
    return UILayout::RootCanvasOf(gameObject());
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis < 0 || axis > 1) return;
    float parentSize = 0.f;
    if (const Transform* parent = transform().parent()) {
        if (const auto p = UILayout::PlacementOf(parent->gameObject())) parentSize = p->rect.size()[axis];
    }
    // Solves size = anchor span + sizeDelta: for size 300 in a parent of 400 with anchors 0.25 and
    // 0.75, sizeDelta is 300 - 400 * 0.5 = 100. Without a placed parent the span counts as 0.
    sizeDelta[axis] = size - parentSize * (anchorMax[axis] - anchorMin[axis]);
}

}  // namespace engine
