/*
 * Scrolls a content element by changing its anchored position. Drags, wheel steps and normalized
 * positions become a move in the viewport's space, which MoveContent converts for the content's
 * parent. For drags and the wheel, ClampOffset then measures the content again and yields the
 * correction for an overshoot. The component's own object serves as the viewport when none is set.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include <glm/mat3x3.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"

namespace engine {
namespace {

glm::vec2 ApplyVector(const glm::mat3& m, const glm::vec2& v) {
    // The third component 0 leaves translation out, as a movement has no position; ApplyPoint
    // passes 1 to keep it.
    const glm::vec3 r = m * glm::vec3(v, 0.f);
    return {r.x, r.y};
}

glm::vec2 ApplyPoint(const glm::mat3& m, const glm::vec2& p) {
    const glm::vec3 r = m * glm::vec3(p, 1.f);
    return {r.x, r.y};
}

bool Invertible(const glm::mat3& m) {
    // An element scaled to nothing has determinant 0, and inverting its matrix would put
    // infinities or NaN into positions.
    return std::abs(glm::determinant(m)) > 1e-12f;
}

}  // namespace

REGISTER_COMPONENT(engine::ScrollRect, content, viewport, horizontal, vertical, movementType, scrollSensitivity);

bool ScrollRect::GetBounds(Bounds& out) const {
    const RectTransform* c = content.Get();
    if (!c) return false;
    const GameObject& viewObject = viewport ? viewport->gameObject() : gameObject();
    const auto view = UILayout::PlacementOf(viewObject);
    const auto placed = UILayout::PlacementOf(c->gameObject());
    if (!view || !placed || !Invertible(view->toCanvas)) return false;
    const glm::mat3 toView = glm::inverse(view->toCanvas) * placed->toCanvas;
    const glm::vec2 lo = placed->rect.min();
    const glm::vec2 hi = placed->rect.max();
    // All four corners are mapped because, in content turned against the viewport, any of them can
    // be the extreme.
    glm::vec2 bmin = ApplyPoint(toView, lo), bmax = bmin;
    for (const glm::vec2& corner : {glm::vec2(lo.x, hi.y), hi, glm::vec2(hi.x, lo.y)}) {
        const glm::vec2 p = ApplyPoint(toView, corner);
        bmin = glm::min(bmin, p);
        bmax = glm::max(bmax, p);
    }
    out.view = view->rect;
    out.content = Rect::MinMax(bmin, bmax);
    out.contentPivot = c->pivot;
    return true;
}

void ScrollRect::MoveContent(glm::vec2 delta) {
    RectTransform* c = content.Get();
    if (!c) return;
    const GameObject& viewObject = viewport ? viewport->gameObject() : gameObject();
    const auto view = UILayout::PlacementOf(viewObject);
    const Transform* parent = c->transform().parent();
    const auto parentPlacement = parent ? UILayout::PlacementOf(parent->gameObject()) : std::nullopt;
    if (!view || !parentPlacement || !Invertible(parentPlacement->toCanvas)) return;
    // `delta` is in viewport space but anchoredPosition counts in the parent's, so it goes by way
    // of the canvas: with the viewport at canvas scale 2 and the parent at 1, 10 becomes 20.
    const glm::vec2 canvasDelta = ApplyVector(view->toCanvas, delta);
    c->anchoredPosition += ApplyVector(glm::inverse(parentPlacement->toCanvas), canvasDelta);
}

glm::vec2 ScrollRect::ClampOffset() const {
    Bounds b;
    if (movementType == ScrollMovement::Unrestricted || !GetBounds(b)) return glm::vec2(0.f);
    glm::vec2 offset(0.f);
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        float lo = b.content.min()[axis];
        float hi = b.content.max()[axis];
        const float viewSize = b.view.size()[axis];
        // Content smaller than the view is widened to the view's size about its pivot, which
        // decides where it rests. In a view of 0 to 100, content at 10 to 50 with pivot 1 counts
        // as -50 to 50, gets offset 50 and ends at 60 to 100.
        if (hi - lo < viewSize) {
            const float excess = viewSize - (hi - lo);
            lo -= excess * b.contentPivot[axis];
            hi += excess * (1.f - b.contentPivot[axis]);
        }
        const float toMin = b.view.min()[axis] - lo;
        const float toMax = b.view.max()[axis] - hi;
        // In a view of 0 to 100, content at 20 to 220 gets -20 and content at -150 to 50 gets 50.
        if (toMin < -0.001f) {
            offset[axis] = toMin;
        } else if (toMax > 0.001f) {
            offset[axis] = toMax;
        }
    }
    return offset;
}

glm::vec2 ScrollRect::normalizedPosition() const {
    Bounds b;
    if (!GetBounds(b)) return glm::vec2(0.f);
    glm::vec2 n(0.f);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = b.content.size()[axis] - b.view.size()[axis];
        const float past = b.view.min()[axis] - b.content.min()[axis];
        // Content as large as the view would mean dividing by zero, so the answer is just 0 or 1.
        if (std::abs(hidden) < 1e-4f) {
            n[axis] = past > 0.f ? 1.f : 0.f;
        } else {
            n[axis] = past / hidden;
        }
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(const glm::vec2& position) {
    Bounds b;
    if (!GetBounds(b)) return;
    glm::vec2 delta(0.f);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = b.content.size()[axis] - b.view.size()[axis];
        // The inverse of normalizedPosition: with 100 hidden, position 0.25 puts the content's
        // minimum 25 below the view's. Positions outside 0 to 1 are not clamped.
        const float wantedMin = b.view.min()[axis] - position[axis] * hidden;
        delta[axis] = wantedMin - b.content.min()[axis];
    }
    if (std::abs(delta.x) < 1e-5f && std::abs(delta.y) < 1e-5f) return;
    MoveContent(delta);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, normalizedPosition().y});
}
void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

float ScrollRect::CanvasUnitsPerPixel() const {
    const Canvas* canvas = UILayout::RootCanvasOf(gameObject());
    return canvas ? 1.f / canvas->ScaleFactor() : 1.f;
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {}

void ScrollRect::OnDrag(const PointerEventData& e) {
    const GameObject& viewObject = viewport ? viewport->gameObject() : gameObject();
    const auto view = UILayout::PlacementOf(viewObject);
    if (!view || !Invertible(view->toCanvas)) return;
    // screen y grows downwards, canvas y upwards
    const glm::vec2 canvasDelta = glm::vec2(e.delta.x, -e.delta.y) * CanvasUnitsPerPixel();
    // Converted to viewport space first, so the two switches below act along the viewport's own
    // axes even when it is turned.
    glm::vec2 delta = ApplyVector(glm::inverse(view->toCanvas), canvasDelta);
    if (!horizontal) delta.x = 0.f;
    if (!vertical) delta.y = 0.f;
    if (delta == glm::vec2(0.f)) return;
    MoveContent(delta);
    // Other movement types may be dragged past the edge until OnEndDrag corrects them, except
    // Unrestricted, whose offset is zero.
    if (movementType == ScrollMovement::Clamped) MoveContent(ClampOffset());
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    const glm::vec2 offset = ClampOffset();
    if (offset == glm::vec2(0.f)) return;
    MoveContent(offset);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnScroll(const PointerEventData& e) {
    // turning the wheel away shows what lies above: the content moves down
    glm::vec2 delta = -e.scrollDelta * scrollSensitivity;
    // With one axis enabled the larger component drives it, so a vertical wheel also scrolls a
    // horizontal list.
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0.f;
    } else if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0.f;
    }
    if (delta == glm::vec2(0.f)) return;
    MoveContent(delta);
    // The wheel is corrected at once for every type but Unrestricted, and listeners are told even
    // if this cancels the move.
    MoveContent(ClampOffset());
    onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine
