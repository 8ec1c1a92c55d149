/*
 * Checks how a world-space canvas is sized on screen and placed in the world. Both tests start
 * from the same small label: the first feeds view figures to the scale factor directly, without a
 * camera, and the second turns canvas points into world points around the pivot. Each test creates
 * its engine before making any objects.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

// A 100 x 40 world-space canvas, a hundredth of a world unit per canvas unit.
engine::Canvas& MakeWorldCanvas(bool withRect = true) {
    auto& go = engine::GameObject::Create("Label");
    go.transform().SetLocalScale(glm::vec3(0.01f));
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::CanvasRenderMode::WorldSpace;
    canvas.referenceResolution = {100.f, 40.f};
    if (withRect) go.AddComponent<engine::RectTransform>().sizeDelta = {100.f, 40.f};
    return canvas;
}

TEST(CanvasWorldSpace, TheScreenScaleKeepsACanvasUnitWithinItsBand) {
    struct Case {
        const char* what;
        // The factor brings the pixels per canvas unit into the band from min to max, where 0
        // means no limit on that side. At 1000 pixels per world unit a canvas unit covers 10, so a
        // top of 2 gives 0.2; at 10 it covers 0.1, so a bottom of 0.5 gives 5. At a height of 1440
        // the top doubles to 4, giving 0.4.
        float min, max, pixelsPerWorldUnit, screenHeight, factor;
    };
    // A canvas unit is a hundredth of a world unit: 100 pixels per world unit is 1 per unit.
    const Case cases[] = {
        {"no band: its own size", 0.f, 0.f, 1000.f, 720.f, 1.f},
        {"inside the band", 0.5f, 2.f, 100.f, 720.f, 1.f},
        {"near: held to the top", 0.5f, 2.f, 1000.f, 720.f, 0.2f},
        {"far: held to the bottom", 0.5f, 2.f, 10.f, 720.f, 5.f},
        {"only a top", 0.f, 2.f, 10.f, 720.f, 1.f},
        {"a screen twice as tall: twice the band", 0.5f, 2.f, 1000.f, 1440.f, 0.4f},
        {"nothing seen: its own size", 0.5f, 2.f, 0.f, 720.f, 1.f},
    };
    engine::Engine engine;
    engine::Canvas& canvas = MakeWorldCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas.minScreenScale = c.min;
        canvas.maxScreenScale = c.max;
        EXPECT_NEAR(canvas.ScreenScaleFactor(c.pixelsPerWorldUnit, c.screenHeight), c.factor, 1e-4f);
    }
    // The last row left the band at 0.5 to 2, so a world-space canvas would answer 0.2 here.
    canvas.renderMode = engine::CanvasRenderMode::ScreenSpaceOverlay;
    EXPECT_EQ(canvas.ScreenScaleFactor(1000.f, 720.f), 1.f) << "screen canvases have their own scale";
}

TEST(CanvasWorldSpace, ItStandsOnItsPivotAndGrowsAboutIt) {
    engine::Engine engine;
    engine::Canvas& label = MakeWorldCanvas();
    label.transform().SetPosition({1.f, 2.f, 3.f});
    label.gameObject().GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.f};  // bottom centre
    auto expectNear = [](const glm::vec3& a, const glm::vec3& b) { EXPECT_LT(glm::distance(a, b), 1e-5f); };
    expectNear(label.WorldPoint({50.f, 0.f}), {1.f, 2.f, 3.f});
    // The pivot is canvas point (50, 0). This point lies (-50, 40) from it, which is (-0.5, 0.4)
    // in world units, added to (1, 2).
    expectNear(label.WorldPoint({0.f, 40.f}), {0.5f, 2.4f, 3.f});
    // Twice its size, its bottom edge stays where it stood: it grows upwards only.
    expectNear(label.WorldPoint({0.f, 0.f}, 2.f), {0.f, 2.f, 3.f});
    expectNear(label.WorldPoint({100.f, 40.f}, 2.f), {2.f, 2.8f, 3.f});

    engine::Canvas& plain = MakeWorldCanvas(false);  // no RectTransform: centred
    EXPECT_EQ(plain.Pivot(), glm::vec2(0.5f));
    // (50, 20) is the centre and so the pivot itself, which stays put at any factor.
    expectNear(plain.WorldPoint({50.f, 20.f}, 3.f), {0.f, 0.f, 0.f});
}

}  // namespace
