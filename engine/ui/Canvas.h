#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Rect.h"

namespace engine {

class Graphic;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// The root of a UI tree. Canvas space has its origin at the bottom-left corner, y up, in
// canvas units; screen space is pixels from the top-left corner, y down. With
// ScaleWithScreenSize a canvas unit is `ScaleFactor()` pixels, blended between matching
// the reference width (matchWidthOrHeight 0) and height (1) on a log scale. A world-space
// canvas is drawn in the scene at its object's transform, `Size()` large (its
// RectTransform's sizeDelta, or the reference resolution), placed by its RectTransform's
// pivot (the centre without one); it takes no pointer events.
class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.f, 1920.f};
    float matchWidthOrHeight = 0.f;
    float scaleFactor = 1.f;  // ConstantPixelSize only
    // Higher draws later, on top; equal orders draw in creation order.
    int sortingOrder = 0;
    // World space only: the canvas is drawn larger or smaller about its pivot so that one of
    // its units covers at least minScreenScale and at most maxScreenScale pixels of a screen
    // screenScaleHeight pixels tall (a taller screen, as many more). A name over a character
    // stays readable across the level and modest right in front of the camera. 0 leaves that
    // end free.
    float minScreenScale = 0.f;
    float maxScreenScale = 0.f;
    float screenScaleHeight = 720.f;
    // World space only: tested against the scene's depth as if this many world units nearer
    // the camera, where it is drawn unchanged: a name is not hidden by what its character
    // carries on its head, yet is by a wall a little behind.
    float depthBias = 0.f;

    bool IsScreenSpace() const { return renderMode != CanvasRenderMode::WorldSpace; }
    // No canvas above it: it is laid out over the screen and sorted on its own.
    bool IsRootCanvas() const;
    float ScaleFactor() const;
    glm::vec2 Size() const;
    glm::vec2 ScreenToCanvas(const glm::vec2& screen) const;
    glm::vec2 CanvasToScreen(const glm::vec2& canvas) const;

    // World space: the pivot as a fraction of Size() (its RectTransform's, else the centre).
    glm::vec2 Pivot() const;
    // How many times its own size a world-space canvas is drawn when a world unit at its pivot
    // covers `pixelsPerWorldUnit` pixels of a screen `screenHeight` pixels tall; 1 when the
    // screen scale is free.
    float ScreenScaleFactor(float pixelsPerWorldUnit, float screenHeight) const;
    // The world point of a canvas point (canvas units from the bottom-left corner) of a
    // world-space canvas drawn `factor` times its own size.
    glm::vec3 WorldPoint(const glm::vec2& canvasPoint, float factor = 1.f) const;

    // The enabled graphics of active objects under this canvas, in drawing order:
    // depth first, a parent before its children, siblings in order.
    std::vector<Graphic*> DrawOrder() const;

    // Root canvases of active objects, in drawing order (sortingOrder, then creation).
    static std::vector<Canvas*> RootCanvases();

    // The window size in pixels, set by the renderer or the runner. Until it is set (or
    // after it is set to 0 x 0) every canvas takes its reference resolution as the screen.
    static void SetScreenSize(const glm::vec2& pixels);
    static glm::vec2 ScreenSize(const Canvas* forCanvas = nullptr);
};

}  // namespace engine

ZORV_ENUM(engine::CanvasRenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);
ZORV_ENUM(engine::CanvasScaleMode, ConstantPixelSize, ScaleWithScreenSize);
