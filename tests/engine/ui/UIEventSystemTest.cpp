/*
 * Plays pointer gestures against small canvases and checks who is hit, who hears about it and in
 * which order. Positions are given from the canvas centre with y up, and FromCentre turns them
 * into the screen pixels the event system takes. A gesture runs from PointerDown through any
 * PointerMove calls to PointerUp under one pointer id, and Tap stands for a whole press and
 * release. Events are delivered during these calls, so frames are run just where a destroyed
 * object has to go away.
 */
#include "engine/ui/UIEventSystem.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIActions.h"

namespace {

using uitest::FromCentre;
using uitest::MakeCanvas;
using uitest::MakeElement;

// Records every pointer event it gets, as the touch joystick would use them.
class PointerProbe : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    std::vector<std::string> events;
    glm::vec2 dragged{0.f};
    void OnPointerDown(const engine::PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(const engine::PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(const engine::PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(const engine::PointerEventData&) override { events.push_back("begin"); }
    // The deltas are summed so that a test can check the total path and not just the number of
    // drag calls.
    void OnDrag(const engine::PointerEventData& e) override {
        events.push_back("drag");
        dragged += e.delta;
    }
    void OnEndDrag(const engine::PointerEventData&) override { events.push_back("end"); }
};

// A scene component with methods a document binds to buttons.
class Confirm : public engine::Component {
public:
    std::vector<std::string> calls;
    void OnClickYes() { calls.push_back("yes"); }
    void OnClickStar(int star) { calls.push_back("star " + std::to_string(star)); }
};

// Makes the method callable by its name, which is how a PersistentCall refers to it. The INT form
// passes on the call's intArgument.
REGISTER_UI_ACTION(Confirm, OnClickYes);
REGISTER_UI_ACTION_INT(Confirm, OnClickStar);

class UIEventSystemTest : public ::testing::Test {
protected:
    uitest::ScreenSizeGuard screen;
    engine::Engine engine;
    engine::Canvas& canvas = MakeCanvas();
    engine::UIEventSystem& events = engine::UIEventSystem::Current();

    // Names what a point hits, with a word of its own for null so that a failed comparison stays
    // readable.
    std::string HitName(glm::vec2 offset) {
        engine::GameObject* hit = events.Raycast(FromCentre(offset));
        return hit ? hit->name() : "nothing";
    }
};

TEST_F(UIEventSystemTest, HitsTheTopmostRaycastTarget) {
    auto& back = MakeElement(canvas.gameObject(), "back", {0.f, 0.f}, {400.f, 400.f});
    MakeElement(canvas.gameObject(), "front", {100.f, 0.f}, {200.f, 200.f});  // drawn later: on top
    auto& decor = MakeElement(canvas.gameObject(), "decor", {0.f, 0.f}, {50.f, 50.f});
    // The decor is the last of the visible elements over the centre, so it would win there if it
    // took rays.
    decor.GetComponent<engine::Image>()->raycastTarget = false;
    auto& ghost = MakeElement(canvas.gameObject(), "ghost", {-150.f, 0.f}, {50.f, 50.f});
    ghost.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    auto& off = MakeElement(canvas.gameObject(), "off", {0.f, 150.f}, {50.f, 50.f});
    off.SetActive(false);

    EXPECT_EQ(HitName({150.f, 0.f}), "front");
    EXPECT_EQ(HitName({0.f, 0.f}), "front");   // front's left edge sits at 0
    EXPECT_EQ(HitName({-10.f, 0.f}), "back");  // under the decor, which lets rays through
    // The ghost covers this point, but its group lets rays through to back, which spans -200 to
    // 200.
    EXPECT_EQ(HitName({-150.f, 0.f}), "back");
    EXPECT_EQ(HitName({0.f, 150.f}), "back");
    EXPECT_EQ(HitName({300.f, 300.f}), "nothing");

    // a canvas sorted above takes the point first, whatever the creation order
    auto& overlay = MakeCanvas("Overlay", 10);
    MakeElement(overlay.gameObject(), "popup", {-100.f, 0.f}, {100.f, 100.f});
    // Created last and yet below the others, since its order of -1 is less than the first canvas's
    // 0. It shows through just where nothing above is hit.
    auto& under = MakeCanvas("Under", -1);
    MakeElement(under.gameObject(), "world", {0.f, 0.f}, {2000.f, 2000.f});
    EXPECT_EQ(HitName({-100.f, 0.f}), "popup");
    EXPECT_EQ(HitName({150.f, 0.f}), "front");
    EXPECT_EQ(HitName({300.f, 300.f}), "world");
    EXPECT_EQ(events.RaycastAll(FromCentre({150.f, 0.f})).size(), 3u);  // front, back, world
    (void)back;
}

TEST_F(UIEventSystemTest, MasksClipWhatLiesOutsideThem) {
    auto& view = MakeElement(canvas.gameObject(), "view", {0.f, 0.f}, {200.f, 200.f});
    view.AddComponent<engine::RectMask2D>();
    // The row covers heights 50 to 250 and the view ends at 100. A hit at 80 lies in both; 150 is
    // inside the row but cut off by the mask.
    MakeElement(view, "row", {0.f, 150.f}, {200.f, 200.f});  // half outside the view
    EXPECT_EQ(HitName({0.f, 80.f}), "row");
    EXPECT_EQ(HitName({0.f, 150.f}), "nothing");
}

TEST_F(UIEventSystemTest, ATapOnAButtonClicksOnceWithThePressedLookInBetween) {
    auto& go = MakeElement(canvas.gameObject(), "play", {0.f, 0.f}, {200.f, 100.f});
    auto& button = go.AddComponent<engine::Button>();
    auto& image = *go.GetComponent<engine::Image>();
    int clicks = 0, downs = 0, ups = 0;
    button.onClick.Add([&clicks] { ++clicks; });
    button.onPointerDown.Add([&downs] { ++downs; });
    button.onPointerUp.Add([&ups] { ++ups; });

    events.PointerDown(0, FromCentre({10.f, 10.f}));
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(image.tint(), button.pressedColor);
    // The release is 10 pixels from the press but still on the button, so it counts as a click.
    events.PointerUp(0, FromCentre({20.f, 10.f}));
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(image.tint(), button.normalColor);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);

    // released away from it: no click
    events.PointerDown(0, FromCentre({0.f, 0.f}));
    events.PointerUp(0, FromCentre({0.f, 400.f}));
    EXPECT_EQ(clicks, 1);
    // The pressed button gets its release even when the pointer has left it; otherwise it would
    // stay in the pressed look.
    EXPECT_EQ(ups, 2);

    // not interactable: disabled look, taps and Click() ignored
    button.SetInteractable(false);
    EXPECT_EQ(image.tint(), button.disabledColor);
    // The tap still reports true on a disabled button, while the click count below does not move.
    EXPECT_TRUE(events.Tap(go));
    button.Click();
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(true);
    // The button's own flag is on again here, so it is the group that stops Click().
    go.AddComponent<engine::CanvasGroup>().interactable = false;
    button.Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIEventSystemTest, ScaleTransitionShrinksTheButtonWhilePressed) {
    auto& go = MakeElement(canvas.gameObject(), "cardboard", {0.f, 0.f}, {100.f, 100.f});
    go.transform().SetLocalScale(glm::vec3(0.8f));
    auto& button = go.AddComponent<engine::Button>();
    button.transition = engine::ButtonTransition::Scale;
    events.PointerDown(0, FromCentre({0.f, 0.f}));
    // The pressed size is relative to the scale the button had, 0.8 times 0.9, and the release has
    // to bring back 0.8 and not 1.
    EXPECT_NEAR(go.transform().localScale().x, 0.72f, 1e-5f);
    events.PointerUp(0, FromCentre({0.f, 0.f}));
    EXPECT_NEAR(go.transform().localScale().x, 0.8f, 1e-5f);
}

TEST_F(UIEventSystemTest, EventsGoToTheNearestHandlerAboveTheHitElement) {
    auto& stick = MakeElement(canvas.gameObject(), "joystick", {0.f, -500.f}, {400.f, 400.f});
    auto& probe = stick.AddComponent<PointerProbe>();
    MakeElement(stick, "knob", {0.f, 0.f}, {100.f, 100.f});  // the knob's image is hit, the stick handles

    // An id other than 0 shows that the gesture is tracked for the pointer that began it.
    events.PointerDown(3, FromCentre({0.f, -500.f}));
    events.PointerMove(3, FromCentre({4.f, -500.f}));   // under the drag threshold
    events.PointerMove(3, FromCentre({30.f, -500.f}));  // begins the drag
    events.PointerMove(3, FromCentre({30.f, -540.f}));
    EXPECT_TRUE(events.IsPointerPressedOnUI(3));
    events.PointerUp(3, FromCentre({30.f, -540.f}));
    // The drag does not cost the stick its click, because it handled the press and the release is
    // still over it. The click comes after the up and before the end of the drag.
    EXPECT_EQ(probe.events, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));
    // Movement under the threshold is not made up for later: x counts from 4 to 30, which is 26,
    // and y from -500 to -540, which is 40 downwards on the screen.
    EXPECT_EQ(probe.dragged, glm::vec2(26.f, 40.f));  // screen pixels, y down
    EXPECT_FALSE(events.IsPointerPressedOnUI(3));
}

TEST_F(UIEventSystemTest, ADragTakenByAScrollViewCancelsTheButtonUnderIt) {
    auto& view = MakeElement(canvas.gameObject(), "view", {0.f, 0.f}, {400.f, 400.f});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    // Made without an image, so that rays reach the slot's image and not the content.
    auto& content = MakeElement(view, "content", {0.f, 0.f}, {400.f, 1200.f}, false);
    scroll.content = content.GetComponent<engine::RectTransform>();
    scroll.horizontal = false;
    auto& slot = MakeElement(content, "slot", {0.f, 0.f}, {300.f, 100.f});
    auto& button = slot.AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.Add([&clicks] { ++clicks; });

    events.PointerDown(0, FromCentre({0.f, 0.f}));
    EXPECT_TRUE(button.IsPressed());
    // The button handles the press, but the drag goes to the scroll view further up, and at that
    // moment the button gives up its pressed state.
    events.PointerMove(0, FromCentre({0.f, 50.f}));
    EXPECT_FALSE(button.IsPressed());
    // The content has moved up by 50, so the slot now covers 0 to 100 and the release is right
    // over it. There is still no click, because the drag cancelled the press.
    events.PointerUp(0, FromCentre({0.f, 50.f}));
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(content.GetComponent<engine::RectTransform>()->anchoredPosition.y, 50.f);
}

TEST_F(UIEventSystemTest, SceneBoundCallsRunBeforeCodeListeners) {
    auto& dialog = engine::GameObject::Create("dialog").AddComponent<Confirm>();
    auto& go = MakeElement(canvas.gameObject(), "yes", {0.f, 0.f}, {100.f, 100.f});
    auto& button = go.AddComponent<engine::Button>();
    engine::PersistentCall yes;
    yes.target = &dialog;
    yes.method = "OnClickYes";
    // Copied from the first call to keep its target; the method name is replaced.
    engine::PersistentCall star = yes;
    star.method = "OnClickStar";
    star.intArgument = 5;
    engine::PersistentCall unknown = yes;
    unknown.method = "OnClickNope";
    // The unknown method is last in this list, so the expected order below also shows that a call
    // which cannot be found does not keep the code listeners from running.
    button.onClickCalls = {yes, star, unknown};
    button.onClick.Add([&dialog] { dialog.calls.push_back("listener"); });

    engine::LogCapture log;
    events.Tap(go);
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"yes", "star 5", "listener"}));
    EXPECT_TRUE(log.Contains("OnClickNope is not registered"));
}

TEST_F(UIEventSystemTest, HandlersThatDestroyOrThrowDoNotBreakTheGesture) {
    auto& go = MakeElement(canvas.gameObject(), "close", {0.f, 0.f}, {100.f, 100.f});
    auto& button = go.AddComponent<engine::Button>();
    int clicks = 0;
    // Destroys the button's own object while its click is being delivered. The object goes at the
    // end of a frame, so the frame run below is needed before the point is empty.
    button.onClick.Add([&go, &clicks] {
        ++clicks;
        engine::Destroy(go);
    });
    events.PointerDown(0, FromCentre({0.f, 0.f}));
    // A second press under the same id ends the earlier gesture, so one release gives one click
    // and not two.
    events.PointerDown(0, FromCentre({0.f, 0.f}));  // the first release was lost: ended without a click
    events.PointerUp(0, FromCentre({0.f, 0.f}));
    EXPECT_EQ(clicks, 1);
    engine.RunFrames(1);
    EXPECT_EQ(HitName({0.f, 0.f}), "nothing");
    // A tap where the element used to be must not reach the destroyed button.
    events.Tap(FromCentre({0.f, 0.f}));

    auto& other = MakeElement(canvas.gameObject(), "other", {0.f, 0.f}, {100.f, 100.f});
    // The exception has to be caught on the way and written to the log; if it left Tap, the test
    // would fail here.
    other.AddComponent<engine::Button>().onClick.Add([] { throw std::runtime_error("bad handler"); });
    engine::LogCapture log;
    events.Tap(other);
    EXPECT_TRUE(log.Contains("bad handler"));
}

}  // namespace
