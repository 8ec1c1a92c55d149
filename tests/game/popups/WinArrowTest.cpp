/*
 * Builds a small canvas scene from JSON text and steps the engine by hand to see when an arrow
 * takes over the value of a square it touches. The fixture loads the scene and lets it settle; a
 * test then moves the arrow and ticks again so that the overlap can register. Both tests begin
 * with the arrow at x -300, clear of the two squares.
 */
#include "game/popups/WinArrow.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneDocuments.h"
#include "engine/ui/RectTransform.h"
#include "game/popups/WinSquare.h"
#include "tests/support/HeadlessEngine.h"

namespace {

// An arrow off to the left of one ×3 square and one untagged square of the same kind, on a
// canvas; the arrow does not swing.
constexpr const char* kDocument = R"({"objects": [
  {"name": "Canvas", "components": {"engine::Canvas": {}, "engine::RectTransform": {}}, "children": [
    {"name": "Square", "tag": "WinSquare", "components": {
       "engine::RectTransform": {"anchoredPosition": {"x": 0, "y": 0}, "sizeDelta": {"x": 100, "y": 90}},
       "engine::BoxCollider2D": {"isTrigger": true, "size": {"x": 100, "y": 90}}, "WinSquare": {"Value": 3}}},
    {"name": "Untagged", "components": {
       "engine::RectTransform": {"anchoredPosition": {"x": 300, "y": 0}, "sizeDelta": {"x": 100, "y": 90}},
       "engine::BoxCollider2D": {"isTrigger": true, "size": {"x": 100, "y": 90}}, "WinSquare": {"Value": 5}}},
    {"name": "Arrow", "components": {
       "engine::RectTransform": {"anchoredPosition": {"x": -300, "y": 0}, "sizeDelta": {"x": 20, "y": 20}},
       "engine::BoxCollider2D": {"isTrigger": true, "size": {"x": 8, "y": 20}}, "WinArrow": {}}}]}
]})";

class WinArrowTest : public ::testing::Test {
protected:
    WinArrowTest() {
        engine.SetRethrowExceptions(true);
        auto loaded = engine::SceneDocuments::LoadDocumentText(kDocument, "arrow");
        EXPECT_TRUE(loaded.ok()) << (loaded.ok() ? "" : loaded.error().ToString());
        Run(0.1f);
    }
    void Run(float seconds) {
        // Adding half a tick before the cast keeps a float product just below a whole number from
        // losing one: 0.1 s gives 5.5, cut to 5 ticks, and 0.02 s gives 1.5, cut to 1.
        for (int i = 0; i < static_cast<int>(seconds * 50.f + 0.5f); ++i) engine.Tick(0.02f);
    }
    // The result of Find is dereferenced unchecked, so the name has to exist in kDocument.
    engine::GameObject& Get(const char* name) { return *engine::GameObject::Find(name); }
    WinArrow& arrow() { return *Get("Arrow").GetComponent<WinArrow>(); }
    void MoveArrowTo(float x) { Get("Arrow").GetComponent<engine::RectTransform>()->anchoredPosition.x = x; }

    zorv::test::HeadlessEngine engine;
};

TEST_F(WinArrowTest, KeepsOneUntilItMeetsASquareThenTakesItsValueAndPulsesIt) {
    EXPECT_EQ(arrow().Value(), 1) << "no square met";
    MoveArrowTo(0.f);
    Run(0.02f);
    EXPECT_EQ(arrow().Value(), 3);
    engine::Transform& square = Get("Square").transform();
    Run(0.2f);
    EXPECT_NEAR(square.localScale().x, 1.1f, 0.01f) << "up over 0.2 s";
    Run(0.2f);
    EXPECT_NEAR(square.localScale().x, 1.f, 0.01f) << "and back over 0.2 s";
}

// The untagged square spans x 250 to 350 and carries Value 5, so a value still at 1 shows that the
// tag decides, not the WinSquare component.
TEST_F(WinArrowTest, OnlySquaresTaggedAsSuchCount) {
    MoveArrowTo(300.f);
    Run(0.1f);
    EXPECT_EQ(arrow().Value(), 1);
}

}  // namespace
