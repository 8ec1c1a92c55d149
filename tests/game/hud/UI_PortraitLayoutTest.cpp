/*
 * Checks that a rectangle changes between two placements as the screen turns wide or tall. The
 * wide placement is the one written in the document's RectTransform, the tall one comes from the
 * UI_PortraitLayout on the same object. A test sets the static screen size and then runs one tick,
 * in which the change takes effect. The wide values must survive the tall phase, because they have
 * to come back afterwards.
 */
#include "game/hud/UI_PortraitLayout.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneDocuments.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HeadlessEngine.h"

namespace {

// A button beside the middle on a wide screen, above it on a tall one.
constexpr const char* kDocument = R"({"objects": [
  {"name": "Canvas", "components": {"engine::Canvas": {"referenceResolution": {"x": 1920, "y": 1080},
                                                       "matchWidthOrHeight": 0.5}, "engine::RectTransform": {}},
   "children": [
    {"name": "Button", "components": {
       "engine::RectTransform": {"anchoredPosition": {"x": 677, "y": -20}, "sizeDelta": {"x": 500, "y": 170}},
       "UI_PortraitLayout": {"AnchoredPosition": {"x": 0, "y": 40}, "SizeDelta": {"x": 560, "y": 160}}}}]}
]})";

class UI_PortraitLayoutTest : public ::testing::Test {
protected:
    UI_PortraitLayoutTest() {
        engine.SetRethrowExceptions(true);
        engine::Canvas::SetScreenSize({1280.f, 720.f});
        // EXPECT is used because the ASSERT macros return from the function and do not compile in
        // a constructor.
        EXPECT_TRUE(engine::SceneDocuments::LoadDocumentText(kDocument, "layout").ok());
        engine.Tick(0.02f);
    }
    // The screen size is static, so without this reset it would carry over into later tests in the
    // same process.
    ~UI_PortraitLayoutTest() override { engine::Canvas::SetScreenSize({0.f, 0.f}); }
    const engine::RectTransform& rect() {
        return *engine::GameObject::Find("Button")->GetComponent<engine::RectTransform>();
    }
    zorv::test::HeadlessEngine engine;
};

TEST_F(UI_PortraitLayoutTest, TakesThePortraitPlacementOnATallScreenAndGivesItBackOnAWideOne) {
    EXPECT_EQ(rect().anchoredPosition, glm::vec2(677.f, -20.f));
    engine::Canvas::SetScreenSize({720.f, 1280.f});
    engine.Tick(0.02f);
    EXPECT_EQ(rect().anchoredPosition, glm::vec2(0.f, 40.f));
    EXPECT_EQ(rect().sizeDelta, glm::vec2(560.f, 160.f));
    EXPECT_EQ(rect().anchorMin, glm::vec2(0.5f, 0.5f)) << "the anchors not written keep their defaults";
    engine::Canvas::SetScreenSize({1280.f, 720.f});
    engine.Tick(0.02f);
    EXPECT_EQ(rect().anchoredPosition, glm::vec2(677.f, -20.f));
    EXPECT_EQ(rect().sizeDelta, glm::vec2(500.f, 170.f));
}

}  // namespace
