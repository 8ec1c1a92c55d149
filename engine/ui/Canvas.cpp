/*
 * Converts between screen pixels, canvas units and world points, and lists canvases and graphics
 * in drawing order. ScaleFactor is the base for screen-space canvases: Size and both point
 * conversions rely on it, and it relies on ScreenSize. World-space canvases have a factor of 1
 * there and use ScreenScaleFactor instead, whose result fits WorldPoint's `factor`.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Shared by all canvases; a zero in either axis counts as not set.
glm::vec2 gScreenSize{0.f, 0.f};

// An inactive object cuts off its whole subtree, while a disabled graphic is skipped alone and its
// children are still visited.
void CollectGraphics(const GameObject& go, std::vector<Graphic*>& out) {
    if (!go.activeInHierarchy()) return;
    for (Graphic* g : go.GetComponents<Graphic>())
        if (g->enabled()) out.push_back(g);
    for (Transform* child : go.transform().children()) CollectGraphics(child->gameObject(), out);
}

}  // namespace

REGISTER_COMPONENT(engine::Canvas, renderMode, scaleMode, referenceResolution, matchWidthOrHeight, scaleFactor,
                   sortingOrder, minScreenScale, maxScreenScale, screenScaleHeight, depthBias);

bool Canvas::IsRootCanvas() const {
    // Starts at the parent, so the object's own Canvas does not count.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::SetScreenSize(const glm::vec2& pixels) {
    gScreenSize = pixels;
}

glm::vec2 Canvas::ScreenSize(const Canvas* forCanvas) {
    if (gScreenSize.x > 0.f && gScreenSize.y > 0.f) return gScreenSize;
    return forCanvas ? forCanvas->referenceResolution : glm::vec2(0.f);
}

float Canvas::ScaleFactor() const {
    if (!IsScreenSpace()) return 1.f;
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
    const glm::vec2 screen = ScreenSize(this);
    // Keeps zero and negative sizes away from the divisions and logarithms below.
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f) return 1.f;
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // For a 2160 x 1920 screen and a 1080 x 1920 reference the logs are 1 and 0; a match of 0.5
    // gives 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 Canvas::Size() const {
    if (!IsScreenSpace()) {
        if (const auto* rt = gameObject().GetComponent<RectTransform>()) return rt->sizeDelta;
        return referenceResolution;
    }
    return ScreenSize(this) / ScaleFactor();
}

glm::vec2 Canvas::ScreenToCanvas(const glm::vec2& screen) const {
    const float sf = ScaleFactor();
    // Flips y before scaling: on a screen 1920 pixels tall with factor 2, pixel row 100 is at
    // canvas height 910.
    return {screen.x / sf, (ScreenSize(this).y - screen.y) / sf};
}

glm::vec2 Canvas::CanvasToScreen(const glm::vec2& canvas) const {
    const float sf = ScaleFactor();
    return {canvas.x * sf, ScreenSize(this).y - canvas.y * sf};
}

glm::vec2 Canvas::Pivot() const {
    if (const auto* rt = gameObject().GetComponent<RectTransform>()) return rt->pivot;
    return glm::vec2(0.5f);
}

float Canvas::ScreenScaleFactor(float pixelsPerWorldUnit, float screenHeight) const {
    if (IsScreenSpace() || (minScreenScale <= 0.f && maxScreenScale <= 0.f)) return 1.f;
    const glm::vec3 scale = transform().lossyScale();
    // A canvas unit's length on the screen, taken along its height: the rows of its text.
    const float natural = pixelsPerWorldUnit * std::abs(scale.y);
    // Written as a negation so that NaN is caught too; `natural` is the divisor at the end.
    if (!(natural > 0.f) || !std::isfinite(natural)) return 1.f;
    const float perScreen = screenScaleHeight > 0.f && screenHeight > 0.f ? screenHeight / screenScaleHeight : 1.f;
    float wanted = natural;
    if (minScreenScale > 0.f) wanted = std::max(wanted, minScreenScale * perScreen);
    // Applied last, so the maximum wins if the two limits cross. With natural 0.5, a minimum of 1
    // and a 1440 pixel screen against 720, wanted is 2 and the result 4.
    if (maxScreenScale > 0.f) wanted = std::min(wanted, maxScreenScale * perScreen);
    return wanted / natural;
}

glm::vec3 Canvas::WorldPoint(const glm::vec2& canvasPoint, float factor) const {
    // The pivot is subtracted before scaling, so it stays in place whatever the factor.
    return transform().TransformPoint(glm::vec3((canvasPoint - Pivot() * Size()) * factor, 0.f));
}

std::vector<Graphic*> Canvas::DrawOrder() const {
    std::vector<Graphic*> out;
    CollectGraphics(gameObject(), out);
    return out;
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->enabled() && c->IsRootCanvas()) out.push_back(c);
    // A stable sort keeps canvases of equal order in the sequence they were found.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

}  // namespace engine
