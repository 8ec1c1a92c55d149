/*
 * Checks scrolling of a tall list inside a smaller view by normalized position, by drag and by
 * wheel. The fixture hangs the content from the top of the view, and the tests read the result
 * from its anchored position. No frames are run, so each change has to show as soon as the call
 * returns.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/ui/UIEventSystem.h"

namespace {

using uitest::FromCentre;
using uitest::MakeCanvas;
using uitest::MakeElement;

class ScrollRectTest : public ::testing::Test {
protected:
    uitest::ScreenSizeGuard screen;
    engine::Engine engine;
    engine::Canvas& canvas = MakeCanvas();
    engine::GameObject& view = MakeElement(canvas.gameObject(), "view", {0.f, 0.f}, {400.f, 400.f});
    engine::ScrollRect& scroll = view.AddComponent<engine::ScrollRect>();
    // 1400 of content in a view of 400 leaves 1000 to scroll.
    engine::GameObject& list = MakeElement(view, "content", {0.f, 0.f}, {400.f, 1400.f}, false);
    engine::RectTransform& content = *list.GetComponent<engine::RectTransform>();

    void SetUp() override {
        // a list hanging from the top of the view
        content.anchorMin = content.anchorMax = {0.5f, 1.f};
        // With anchor and pivot both at the top, y is 0 when the top of the list shows and grows
        // to 1000 at the bottom.
        content.pivot = {0.5f, 1.f};
        scroll.content = &content;
        scroll.horizontal = false;
    }
};

TEST_F(ScrollRectTest, NormalizedPositionRunsFromBottomToTop) {
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.f);  // top of the list showing
    scroll.SetVerticalNormalizedPosition(0.f);
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 1000.f);
    scroll.SetVerticalNormalizedPosition(0.25f);
    // Position 1 is the top, so 0.25 means y = (1 - 0.25) * 1000.
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 750.f);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.25f);
}

TEST_F(ScrollRectTest, ClampedDragsStopAtTheEndsAndElasticOnesSettleThere) {
    auto& events = engine::UIEventSystem::Current();
    scroll.movementType = engine::ScrollMovement::Clamped;
    events.PointerDown(0, FromCentre({0.f, 0.f}));
    events.PointerMove(0, FromCentre({0.f, -300.f}));  // pulling the top of the list down
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 0.f);
    events.PointerMove(0, FromCentre({0.f, 900.f}));
    // Movement counts from the last pointer position, not from the press: -300 to 900 is 1200,
    // held to 1000. Counted from the press it would be only 900.
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 1000.f);
    events.PointerUp(0, FromCentre({0.f, 900.f}));

    scroll.movementType = engine::ScrollMovement::Elastic;
    scroll.SetVerticalNormalizedPosition(1.f);
    events.PointerDown(0, FromCentre({0.f, 0.f}));
    events.PointerMove(0, FromCentre({0.f, -200.f}));
    // While the pointer is held, an elastic list follows it past the end by the full distance; the
    // release brings it back to 0.
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, -200.f);
    events.PointerUp(0, FromCentre({0.f, -200.f}));
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 0.f);
}

TEST_F(ScrollRectTest, TheWheelScrollsWithinTheEnds) {
    auto& events = engine::UIEventSystem::Current();
    scroll.scrollSensitivity = 100.f;
    events.Scroll(FromCentre({0.f, 0.f}), {0.f, -3.f});  // towards the player: further down the list
    // Three steps at a sensitivity of 100 move the list by 300.
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 300.f);
    events.Scroll(FromCentre({0.f, 0.f}), {0.f, 10.f});
    // Ten steps back would reach 300 - 1000 = -700, so the list is held at its top.
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 0.f);
}

}  // namespace
