/*
 * Drives box colliders through whole engine frames and compares the trigger calls they receive
 * with an expected list. Box builds a canvas element with a collider and a TriggerLog, the loggers
 * write to the one list in the fixture, and Step runs the frame in which contacts are found and
 * reported. A test moves, turns, disables or destroys an object and must then call Step before the
 * list can show the effect.
 */
#include "engine/ui/UI2DSystem.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/ui/BoxCollider2D.h"

namespace {

using uitest::MakeCanvas;
using uitest::MakeElement;

// Writes down the 2D trigger calls its object gets.
class TriggerLog : public engine::Component {
public:
    // Has to be set before the next frame, since both handlers write through it unchecked.
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        log->push_back(name() + " enter " + other.gameObject().name());
    }
    void OnTriggerExit2D(engine::Collider2D& other) override {
        log->push_back(name() + " exit " + other.gameObject().name());
    }
};

class UI2DSystemTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // outlives the engine, whose teardown may still report
    uitest::ScreenSizeGuard screen;
    // The engine is declared before the canvas because members are built in order and MakeCanvas
    // already creates a game object.
    engine::Engine engine;
    engine::Canvas& canvas = MakeCanvas();

    engine::GameObject& Box(const std::string& name, glm::vec2 position, bool trigger,
                            glm::vec2 size = {100.f, 100.f}) {
        auto& go = MakeElement(canvas.gameObject(), name, position, size);
        auto& box = go.AddComponent<engine::BoxCollider2D>();
        box.isTrigger = trigger;
        box.size = size;
        go.AddComponent<TriggerLog>().log = &log;
        return go;
    }
    void Step() { engine.RunFrames(1, 0.02f); }
};

TEST_F(UI2DSystemTest, AnArrowSweepingOverSquaresEntersAndLeavesEachOnce) {
    auto& arrow = Box("arrow", {-300.f, 0.f}, true, {20.f, 100.f});
    Box("x2", {-100.f, 0.f}, false);
    Box("x3", {100.f, 0.f}, false);
    for (float x = -300.f; x <= 300.f; x += 10.f) {
        // The local position adds to the anchored -300, so the arrow's centre lands on x. Half
        // widths of 10 and 50 make it meet a square less than 60 away: x2 is entered at -150 and
        // left at -40, x3 entered at 50 and left at 160.
        arrow.transform().SetLocalPosition({x + 300.f, 0.f, 0.f});
        Step();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"arrow enter x2", "x2 enter arrow", "arrow exit x2", "x2 exit arrow",
                                             "arrow enter x3", "x3 enter arrow", "arrow exit x3", "x3 exit arrow"}));
}

TEST_F(UI2DSystemTest, TouchingEdgesAndSolidPairsDoNotMeet) {
    Box("a", {0.f, 0.f}, true);
    Box("edge", {100.f, 0.f}, false);  // shares an edge with a
    // These two overlap by 80 units, but neither is a trigger, so nothing is reported.
    Box("s1", {0.f, 300.f}, false);
    Box("s2", {20.f, 300.f}, false);
    Step();
    EXPECT_TRUE(log.empty());
}

TEST_F(UI2DSystemTest, TurnedAndScaledElementsCarryTheirBoxes) {
    auto& bar = Box("bar", {0.f, 0.f}, true, {300.f, 20.f});
    // The dot covers heights 110 to 130. The flat bar reaches 10 up and misses it, 150 hits it,
    // and 75 misses it again.
    Box("dot", {0.f, 120.f}, false, {20.f, 20.f});
    Step();
    EXPECT_TRUE(log.empty());
    bar.transform().SetLocalEulerAngles({0.f, 0.f, 90.f});  // now reaches 150 up
    Step();
    EXPECT_EQ(log.size(), 2u);
    bar.transform().SetLocalScale({0.5f, 1.f, 1.f});  // 75 up only
    Step();
    // Two enter calls from the turn plus two exit calls from the shrinking.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(UI2DSystemTest, GoingInactiveEndsThePairAndDestructionEndsItSilently) {
    auto& arrow = Box("arrow", {0.f, 0.f}, true);
    auto& square = Box("square", {50.f, 0.f}, false);
    Step();
    ASSERT_EQ(log.size(), 2u);
    square.SetActive(false);
    Step();
    EXPECT_EQ(log.back(), "arrow exit square");  // the inactive side hears nothing
    EXPECT_EQ(log.size(), 3u);
    square.SetActive(true);
    Step();
    // Coming back counts as a new meeting, so both sides report an enter again.
    EXPECT_EQ(log.size(), 5u);

    engine::Destroy(square);
    Step();  // destroyed at the end of this frame
    Step();
    EXPECT_EQ(log.size(), 5u);
    EXPECT_EQ(engine::UI2DSystem::Current().ContactCount(), 0u);
    (void)arrow;
}

TEST_F(UI2DSystemTest, CollidersOutsideCanvasesMeetInTheWorldPlane) {
    auto make = [this](const std::string& name, glm::vec3 pos) -> engine::GameObject& {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetPosition(pos);
        go.AddComponent<engine::BoxCollider2D>().isTrigger = true;
        go.AddComponent<TriggerLog>().log = &log;
        return go;
    };
    make("p", {0.f, 0.f, 0.f});
    // The depth of 7 plays no part: outside a canvas the boxes are compared in x and y.
    make("q", {0.5f, 0.5f, 7.f});
    auto& ui = Box("ui", {0.f, 0.f}, true);  // a canvas is another space
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"p enter q", "q enter p"}));
    (void)ui;
}

}  // namespace
