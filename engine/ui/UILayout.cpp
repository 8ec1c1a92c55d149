/*
 * Works out where a UI element lies by recursing from it up to the topmost canvas, then composing
 * rectangles and affine maps on the way back down. The resulting UIPlacement converts between the
 * element's space and canvas space, and the root canvas takes care of the step to or from screen
 * pixels. Nothing is cached, so each query walks the parent chain again.
 */
#include "engine/ui/UILayout.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Translation * rotation * scale, written as columns: a point is scaled first, then turned, then
// moved, so scale and rotation act around the pivot at the origin.
glm::mat3 Affine(const glm::vec2& pos, float angle, const glm::vec2& scale) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    glm::mat3 m(1.f);
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0.f);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.f);
    m[2] = glm::vec3(pos, 1.f);
    return m;
}

glm::vec2 Apply(const glm::mat3& m, const glm::vec2& p) {
    const glm::vec3 r = m * glm::vec3(p, 1.f);
    return {r.x, r.y};
}

// The walk goes on past the first canvas it meets, so the topmost one wins and a nested canvas is
// laid out like an ordinary element.
const GameObject* RootCanvasObject(const GameObject& go) {
    const GameObject* root = nullptr;
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) root = &t->gameObject();
    return root;
}

UIPlacement Place(const GameObject& go, const GameObject& rootObject, Canvas& root) {
    if (&go == &rootObject) {
        UIPlacement p;
        p.rect = Rect{0.f, 0.f, root.Size().x, root.Size().y};
        p.canvas = &root;
        return p;
    }
    // The parent exists because rootObject was found on this same chain, and the recursion ends
    // there.
    const UIPlacement parent = Place(go.transform().parent()->gameObject(), rootObject, root);

    glm::vec2 anchorMin{0.f}, anchorMax{1.f}, pivot{0.5f}, anchored{0.f}, sizeDelta{0.f};
    if (const auto* rt = go.GetComponent<RectTransform>()) {
        anchorMin = rt->anchorMin;
        anchorMax = rt->anchorMax;
        pivot = rt->pivot;
        anchored = rt->anchoredPosition;
        sizeDelta = rt->sizeDelta;
    }
    const Rect& pr = parent.rect;
    // In a parent 200 wide, anchors 0 to 1 with a sizeDelta of -20 give 180; with equal anchors
    // the size is sizeDelta alone.
    const glm::vec2 size = pr.size() * (anchorMax - anchorMin) + sizeDelta;
    // Measured from the parent's pivot: for a 200-wide parent pivoted at 0.5, min is -100, so both
    // anchors at 1 give 100.
    const glm::vec2 anchorPoint = pr.min() + pr.size() * (anchorMin + (anchorMax - anchorMin) * pivot);
    const Transform& t = go.transform();
    const glm::vec2 pos = anchorPoint + anchored + glm::vec2(t.localPosition());
    const glm::vec3 xAxis = t.localRotation() * glm::vec3(1.f, 0.f, 0.f);
    const float angle = std::atan2(xAxis.y, xAxis.x);

    UIPlacement p;
    p.rect = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    p.toCanvas = parent.toCanvas * Affine(pos, angle, glm::vec2(t.localScale()));
    p.canvas = &root;
    return p;
}

}  // namespace

std::array<glm::vec2, 4> UIPlacement::CanvasCorners() const {
    const glm::vec2 lo = rect.min();
    const glm::vec2 hi = rect.max();
    return {Apply(toCanvas, lo), Apply(toCanvas, {lo.x, hi.y}), Apply(toCanvas, hi), Apply(toCanvas, {hi.x, lo.y})};
}

Rect UIPlacement::CanvasBounds() const {
    const auto corners = CanvasCorners();
    glm::vec2 lo = corners[0], hi = corners[0];
    for (const auto& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return Rect::MinMax(lo, hi);
}

std::optional<glm::vec2> UIPlacement::CanvasToLocal(const glm::vec2& canvasPoint) const {
    const float det = glm::determinant(toCanvas);
    // The determinant is the product of the scale factors down the chain, so one zero scale leaves
    // no inverse to take.
    if (std::abs(det) < 1e-12f) return std::nullopt;
    return Apply(glm::inverse(toCanvas), canvasPoint);
}

std::optional<UIPlacement> UILayout::PlacementOf(const GameObject& go) {
    const GameObject* rootObject = RootCanvasObject(go);
    if (!rootObject) return std::nullopt;
    return Place(go, *rootObject, *rootObject->GetComponent<Canvas>());
}

Canvas* UILayout::RootCanvasOf(const GameObject& go) {
    const GameObject* rootObject = RootCanvasObject(go);
    return rootObject ? rootObject->GetComponent<Canvas>() : nullptr;
}

std::optional<glm::vec2> UILayout::ScreenToLocal(const GameObject& go, const glm::vec2& screen) {
    const auto placement = PlacementOf(go);
    if (!placement) return std::nullopt;
    return placement->CanvasToLocal(placement->canvas->ScreenToCanvas(screen));
}

std::optional<Rect> UILayout::ScreenRect(const GameObject& go) {
    const auto placement = PlacementOf(go);
    if (!placement) return std::nullopt;
    // The first corner seeds both bounds; otherwise the initial (0, 0) would stretch the rectangle
    // to the screen origin.
    glm::vec2 lo{0.f}, hi{0.f};
    bool first = true;
    for (const auto& c : placement->CanvasCorners()) {
        const glm::vec2 s = placement->canvas->CanvasToScreen(c);
        lo = first ? s : glm::min(lo, s);
        hi = first ? s : glm::max(hi, s);
        first = false;
    }
    return Rect::MinMax(lo, hi);
}

}  // namespace engine
