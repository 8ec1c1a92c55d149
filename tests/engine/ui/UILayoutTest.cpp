/*
 * Checks the arithmetic that places UI elements, with expected rectangles worked out by hand.
 * Elements hang from a 1000 x 2000 canvas whose centre is (500, 1000); anchors, pivot and size
 * give a place in the parent, and the transform then moves, scales and turns it around the pivot.
 * Canvas rectangles have y up and start at the lower left corner, screen rectangles have y down
 * and start at the upper left. The later tests cover objects without a RectTransform and the order
 * in which graphics and canvases are drawn.
 */
#include "engine/ui/UILayout.h"

#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/core/Transform.h"

namespace {

using engine::Rect;
using uitest::MakeCanvas;
using uitest::MakeElement;

// The tolerance is absolute, a thousandth of a unit, which leaves room for rounding in the turned
// cases.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

class UILayoutTest : public ::testing::Test {
protected:
    // Declared first and so destroyed last: a screen size set by one test is reset before the next
    // one begins.
    uitest::ScreenSizeGuard screen;
    engine::Engine engine;
    engine::Canvas& canvas = MakeCanvas();
};

TEST_F(UILayoutTest, AnchorsPivotAndSizePlaceAnElementInItsParent) {
    auto& panel = MakeElement(canvas.gameObject(), "panel", {100.f, 50.f}, {400.f, 200.f});
    // The pivot lies at 500 + 100 and 1000 + 50; half the size taken off gives (400, 950).
    ExpectRect(panel.GetComponent<engine::RectTransform>()->CanvasRect(), 400.f, 950.f, 400.f, 200.f);

    // stretched over the panel, 20 units smaller each way: it shrinks away from its pivot (top-left)
    auto& inner = MakeElement(panel, "inner", {0.f, 0.f}, {-20.f, -20.f});
    auto& rt = *inner.GetComponent<engine::RectTransform>();
    rt.anchorMin = {0.f, 0.f};
    rt.anchorMax = {1.f, 1.f};
    rt.pivot = {0.f, 1.f};
    // Measured from the pivot, so a top-left pivot puts the rectangle below it, from -180 to 0.
    // The panel's top-left corner is (400, 1150), hence 970 as the lower edge below.
    ExpectRect(rt.rect(), 0.f, -180.f, 380.f, 180.f);
    ExpectRect(rt.CanvasRect(), 400.f, 970.f, 380.f, 180.f);

    // anchored to the parent's bottom-right corner
    auto& badge = MakeElement(panel, "badge", {-10.f, 10.f}, {20.f, 20.f});
    auto& brt = *badge.GetComponent<engine::RectTransform>();
    brt.anchorMin = brt.anchorMax = {1.f, 0.f};
    brt.pivot = {1.f, 0.f};
    // The panel's corner is (800, 950), the offset moves the pivot to (790, 960), and the 20 units
    // of width extend to the left of it.
    ExpectRect(brt.CanvasRect(), 770.f, 960.f, 20.f, 20.f);
}

TEST_F(UILayoutTest, TheTransformOffsetsScalesAndTurnsAroundThePivot) {
    auto& panel = MakeElement(canvas.gameObject(), "panel", {0.f, 0.f}, {200.f, 100.f});
    panel.transform().SetLocalPosition({0.f, -1000.f, 0.f});  // a popup sliding in from below
    ExpectRect(panel.GetComponent<engine::RectTransform>()->CanvasRect(), 400.f, -50.f, 200.f, 100.f);

    panel.transform().SetLocalPosition({0.f, 0.f, 0.f});
    panel.transform().SetLocalScale({0.5f, 0.5f, 1.f});
    // Its centre lands at 500 + 100 * 0.5 = 550 and its 20 units become 10, so it starts at 545.
    auto& child = MakeElement(panel, "child", {100.f, 0.f}, {20.f, 20.f});
    // the child's offset shrinks with its parent
    ExpectRect(child.GetComponent<engine::RectTransform>()->CanvasRect(), 545.f, 995.f, 10.f, 10.f);

    panel.transform().SetLocalScale({1.f, 1.f, 1.f});
    panel.transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
    // The quarter turn swaps width and height around the centre. The child's offset of 100 to the
    // right turns into 100 upwards, to a centre of (500, 1100).
    ExpectRect(panel.GetComponent<engine::RectTransform>()->CanvasRect(), 450.f, 900.f, 100.f, 200.f);
    ExpectRect(child.GetComponent<engine::RectTransform>()->CanvasRect(), 490.f, 1090.f, 20.f, 20.f);
}

TEST_F(UILayoutTest, ScreenRectsFlipYAndFollowTheCanvasScale) {
    auto& button = MakeElement(canvas.gameObject(), "button", {0.f, 800.f}, {200.f, 100.f});
    auto& rt = *button.GetComponent<engine::RectTransform>();
    // The top edge is at canvas height 1850, which is 150 pixels down from the top of the 2000.
    ExpectRect(rt.ScreenRect(), 400.f, 150.f, 200.f, 100.f);

    // a screen half the reference size, matched on width: a canvas unit is half a pixel
    engine::Canvas::SetScreenSize({500.f, 1000.f});
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
    ExpectRect(rt.ScreenRect(), 200.f, 75.f, 100.f, 50.f);
    EXPECT_TRUE(rt.ContainsScreenPoint({250.f, 100.f}));
    // The rectangle ends at 125 pixels down, so 130 is just below it.
    EXPECT_FALSE(rt.ContainsScreenPoint({250.f, 130.f}));

    // a wider screen matched on height keeps the height: the canvas gets wider
    engine::Canvas::SetScreenSize({2000.f, 2000.f});
    // Matching on width would give a scale of 2 here; on height it is 2000 / 2000.
    canvas.matchWidthOrHeight = 1.f;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.f);
    EXPECT_EQ(canvas.Size(), glm::vec2(2000.f, 2000.f));
}

TEST_F(UILayoutTest, ObjectsWithoutRectTransformFillTheirParentAndOthersAreNotUI) {
    auto& holder = engine::GameObject::Create("holder");
    holder.transform().SetParent(&canvas.transform(), false);
    auto& inside = MakeElement(holder, "inside", {0.f, 0.f}, {10.f, 10.f});
    // The holder has no rectangle of its own and passes on the canvas's, so the element is centred
    // on (500, 1000) as if it hung there directly.
    ExpectRect(inside.GetComponent<engine::RectTransform>()->CanvasRect(), 495.f, 995.f, 10.f, 10.f);

    auto& loose = engine::GameObject::Create("loose");
    // No canvas above it means no placement at all, not an empty rectangle.
    EXPECT_FALSE(engine::UILayout::PlacementOf(loose).has_value());
    EXPECT_EQ(engine::UILayout::RootCanvasOf(inside), &canvas);
}

TEST_F(UILayoutTest, DrawOrderIsDepthFirstOverActiveObjectsAndCanvasesBySortingOrder) {
    auto& a = MakeElement(canvas.gameObject(), "a", {0.f, 0.f}, {10.f, 10.f});
    auto& a1 = MakeElement(a, "a1", {0.f, 0.f}, {10.f, 10.f});
    auto& b = MakeElement(canvas.gameObject(), "b", {0.f, 0.f}, {10.f, 10.f});
    auto& hidden = MakeElement(canvas.gameObject(), "hidden", {0.f, 0.f}, {10.f, 10.f});
    hidden.SetActive(false);
    std::vector<std::string> names;
    // A parent comes before its children, and a whole branch before the next sibling, so a1
    // precedes b.
    for (engine::Graphic* g : canvas.DrawOrder()) names.push_back(g->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "a1", "b"}));

    auto& top = MakeCanvas("Top", 5);
    // Shares order 0 with the fixture's canvas and is expected after it, which is the order of
    // creation; Top, created before it, still comes last.
    auto& again = MakeCanvas("Again", 0);
    const auto roots = engine::Canvas::RootCanvases();
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0], &canvas);
    EXPECT_EQ(roots[1], &again);
    EXPECT_EQ(roots[2], &top);
    (void)a1;
    (void)b;
}

}  // namespace
