#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// A 1000 x 2000 canvas shown on a screen of the same size, so canvas units are pixels
// (with y flipped: screen y = 2000 - canvas y).
inline engine::Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    auto& go = engine::GameObject::Create(name);
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {1000.f, 2000.f};
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

// An element anchored at its parent's centre, its pivot at `position` from there.
inline engine::GameObject& MakeElement(engine::GameObject& parent, const std::string& name, glm::vec2 position,
                                       glm::vec2 size, bool withImage = true) {
    auto& go = engine::GameObject::Create(name);
    go.transform().SetParent(&parent.transform(), false);
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    if (withImage) go.AddComponent<engine::Image>();
    return go;
}

// Screen pixels of a canvas point on the canvas above.
inline glm::vec2 Screen(glm::vec2 canvasPoint) {
    return {canvasPoint.x, 2000.f - canvasPoint.y};
}

// Screen pixels of a point given relative to the canvas centre.
inline glm::vec2 FromCentre(glm::vec2 offset) {
    return Screen(glm::vec2(500.f, 1000.f) + offset);
}

class ScreenSizeGuard {
public:
    ScreenSizeGuard() { engine::Canvas::SetScreenSize({0.f, 0.f}); }
    ~ScreenSizeGuard() { engine::Canvas::SetScreenSize({0.f, 0.f}); }
};

}  // namespace uitest
