#include "game/foundation/QK_ButtonEvents.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "game/foundation/QK_ButtonNoEvents.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using Pellan::QK_ButtonEvents;
using Pellan::QK_ButtonNoEvents;

constexpr float kFrame = 0.01f;

class QK_ButtonTest : public ::testing::Test {
protected:
    QK_ButtonTest() { engine.SetRethrowExceptions(true); }

    // A button on the canvas, scaled in the scene to `scale` before its feedback component is created.
    engine::GameObject& MakeButton(const glm::vec3& scale) {
        engine::GameObject& go =
            uitest::MakeElement(canvas.gameObject(), "button" + std::to_string(++count), {0.f, 0.f}, {200.f, 100.f});
        go.transform().SetLocalScale(scale);
        engine::Button& button = go.AddComponent<engine::Button>();
        button.onClick.Add([this] { ++clicks; });
        return go;
    }
    glm::vec2 Centre(const engine::GameObject& go) const {
        return go.GetComponent<engine::RectTransform>()->ScreenRect().center();
    }
    void Press(const engine::GameObject& go) { events.PointerDown(0, Centre(go)); }
    void Release(const engine::GameObject& go) { events.PointerUp(0, Centre(go)); }
    void Click(const engine::GameObject& go) {
        Press(go);
        Release(go);
    }
    void RunFor(float seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
    static glm::vec3 Scale(const engine::GameObject& go) { return go.transform().localScale(); }

    uitest::ScreenSizeGuard screen;
    engine::Engine engine;
    engine::Canvas& canvas = uitest::MakeCanvas();
    engine::UIEventSystem& events = engine::UIEventSystem::Current();
    int count = 0;
    int clicks = 0;
};

// The rest scale each component comes back to after a press: QK_ButtonNoEvents never rests
// below 1 in x, QK_ButtonEvents keeps the scene's scale unless it is zero.
TEST_F(QK_ButtonTest, ComesBackToItsRestScaleAfterAPress) {
    const struct {
        glm::vec3 sceneScale;
        glm::vec3 eventsRest;
        glm::vec3 noEventsRest;
    } cases[] = {
        {glm::vec3(0.8f), glm::vec3(0.8f), glm::vec3(1.f)},     {glm::vec3(0.f), glm::vec3(1.f), glm::vec3(1.f)},
        {glm::vec3(1.2f), glm::vec3(1.2f), glm::vec3(1.2f)},    {{0.9f, 2.f, 1.f}, {0.9f, 2.f, 1.f}, glm::vec3(1.f)},
        {{1.f, 0.5f, 1.f}, {1.f, 0.5f, 1.f}, {1.f, 0.5f, 1.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene scale " << c.sceneScale.x << ", " << c.sceneScale.y);
        // a zero-sized element cannot be hit, so that case takes its events straight
        const bool hittable = c.sceneScale.x > 0.f;
        engine::GameObject& withEvents = MakeButton(c.sceneScale);
        QK_ButtonEvents& events = withEvents.AddComponent<QK_ButtonEvents>();
        events.Scale = glm::vec3(0.7f);
        if (hittable) {
            Press(withEvents);
            EXPECT_EQ(Scale(withEvents), glm::vec3(0.7f));
            Release(withEvents);
        } else {
            events.OnPointerDown({});
            EXPECT_EQ(Scale(withEvents), glm::vec3(0.7f));
            events.OnPointerUp({});
        }
        EXPECT_EQ(Scale(withEvents), c.eventsRest);

        engine::GameObject& noEvents = MakeButton(c.sceneScale);
        QK_ButtonNoEvents& feedback = noEvents.AddComponent<QK_ButtonNoEvents>();
        if (hittable) {
            Click(noEvents);
        } else {
            feedback.OnPointerClick({});
        }
        EXPECT_EQ(Scale(noEvents), glm::vec3(0.9f));  // the default press scale
        RunFor(0.15f);
        EXPECT_EQ(Scale(noEvents), c.noEventsRest);
    }
}

TEST_F(QK_ButtonTest, EventsStaysSmallWhileHeldAndNeitherBlocksTheButtonsClick) {
    engine::GameObject& go = MakeButton(glm::vec3(1.f));
    go.AddComponent<QK_ButtonEvents>();
    Press(go);
    RunFor(0.5f);
    EXPECT_EQ(Scale(go), glm::vec3(0.9f));
    // released away from the button: no click, but the press ends all the same
    events.PointerUp(0, uitest::FromCentre({450.f, 900.f}));
    EXPECT_EQ(Scale(go), glm::vec3(1.f));
    EXPECT_EQ(clicks, 0);
    Click(go);
    EXPECT_EQ(clicks, 1);

    engine::GameObject& other = MakeButton(glm::vec3(1.f));
    other.AddComponent<QK_ButtonNoEvents>();
    Press(other);
    EXPECT_EQ(Scale(other), glm::vec3(1.f));  // a press alone is not a click
    Release(other);
    EXPECT_EQ(Scale(other), glm::vec3(0.9f));
    EXPECT_EQ(clicks, 2);
}

TEST_F(QK_ButtonTest, NoEventsStaysPressedUntilATenthOfASecondAfterTheLastClick) {
    engine::GameObject& go = MakeButton(glm::vec3(1.f));
    go.AddComponent<QK_ButtonNoEvents>();
    Click(go);
    RunFor(0.05f);
    Click(go);
    RunFor(0.08f);  // 0.13 s after the first click
    EXPECT_EQ(Scale(go), glm::vec3(0.9f));
    RunFor(0.04f);  // 0.12 s after the second
    EXPECT_EQ(Scale(go), glm::vec3(1.f));
}

TEST_F(QK_ButtonTest, DisablingWhilePressedRestoresTheRestScale) {
    engine::GameObject& held = MakeButton(glm::vec3(1.f));
    QK_ButtonEvents& events = held.AddComponent<QK_ButtonEvents>();
    Press(held);
    events.SetEnabled(false);
    EXPECT_EQ(Scale(held), glm::vec3(1.f));

    engine::GameObject& clicked = MakeButton(glm::vec3(1.f));
    QK_ButtonNoEvents& noEvents = clicked.AddComponent<QK_ButtonNoEvents>();
    Click(clicked);
    noEvents.SetEnabled(false);
    EXPECT_EQ(Scale(clicked), glm::vec3(1.f));
    // scaled by someone else afterwards: the stopped release does not come back to undo it
    clicked.transform().SetLocalScale(glm::vec3(2.f));
    RunFor(0.2f);
    EXPECT_EQ(Scale(clicked), glm::vec3(2.f));

    // a whole popup closing with its button pressed
    engine::GameObject& inPopup = MakeButton(glm::vec3(1.f));
    inPopup.AddComponent<QK_ButtonNoEvents>();
    Click(inPopup);
    inPopup.SetActive(false);
    EXPECT_EQ(Scale(inPopup), glm::vec3(1.f));
}

}  // namespace
