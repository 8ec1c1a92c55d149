/*
 * Exercises a yes/no dialog mainly through taps on its buttons, whose clicks are bound by name to
 * the dialog's operations. Show fills the labels and stores the callbacks; a tap runs the matching
 * callback and then hides the dialog, and hiding empties both callbacks. Callbacks made by Record
 * append to `calls`, so a test can see which ones ran and in what order. The window is a Static
 * popup, so showing and hiding take effect at once and the tests hardly need to run frames.
 */
#include "game/foundation/PopupConfirm.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using Pellan::PopupBase;
using Pellan::PopupConfirm;
using Pellan::PopupTweenType;

// The dialog as a scene holds it: the window's panel with title, message and two buttons
// whose clicks are bound to the dialog's operations.
class PopupConfirmTest : public ::testing::Test {
protected:
    PopupConfirmTest() {
        engine.SetRethrowExceptions(true);
        engine::GameObject& root = engine::GameObject::Create("PopupConfirm");
        root.transform().SetParent(&canvas.transform(), false);
        // Has to be set before the buttons are made, because MakeButton stores a reference to it
        // as the target of each click.
        confirm = &root.AddComponent<PopupConfirm>();
        window = &root.AddComponent<PopupBase>();
        window->TweenType = PopupTweenType::Static;
        engine::GameObject& panel = uitest::MakeElement(root, "PanelMain", {0.f, 0.f}, {800.f, 600.f});
        window->PanelMain.Reset(&panel.transform());
        // Starts hidden, so a visible panel later on is the work of Show.
        panel.SetActive(false);
        confirm->PopupBase.Reset(window);
        confirm->TxtTitle.Reset(&Label(panel, "Title"));
        confirm->TxtMessage.Reset(&Label(panel, "Message"));
        yesButton = &MakeButton(panel, "ButtonYes", 200.f, "OnClickYes");
        noButton = &MakeButton(panel, "ButtonNo", -200.f, "OnClickNo");
        confirm->ButtonYes.Reset(yesButton);
        confirm->ButtonNo.Reset(noButton);
        confirm->TxtYes.Reset(yesButton->GetComponentInChildren<engine::Text>(true));
        confirm->TxtNo.Reset(noButton->GetComponentInChildren<engine::Text>(true));
    }

    engine::Text& Label(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& go = uitest::MakeElement(parent, name, {0.f, 200.f}, {600.f, 80.f}, false);
        return go.AddComponent<engine::Text>();
    }
    // `method` is looked up by name on the dialog when the button is clicked, so it must match one
    // of the dialog's registered operations.
    engine::GameObject& MakeButton(engine::GameObject& panel, const std::string& name, float x, const char* method) {
        engine::GameObject& go = uitest::MakeElement(panel, name, {x, -200.f}, {300.f, 120.f});
        engine::Button& button = go.AddComponent<engine::Button>();
        button.onClickCalls.push_back({engine::Ref<engine::Component>(confirm), method, 0, ""});
        // The label lies over the button; left as a raycast target it could take the tap in the
        // button's place.
        Label(go, "Label").raycastTarget = false;
        return go;
    }
    // Returns nothing because ASSERT macros need a void function. A failed tap ends this helper
    // only, and the test itself goes on.
    void Tap(engine::GameObject& button) { ASSERT_TRUE(engine::UIEventSystem::Current().Tap(button)); }
    // The callback keeps its own copy of the text but points back to the fixture, so it must not
    // run after the test has ended.
    std::function<void()> Record(std::string what) {
        return [this, what] { calls.push_back(what); };
    }

    uitest::ScreenSizeGuard screen;
    engine::Engine engine;
    // Built after the engine, as members are initialised in the order they are declared, and ready
    // before the constructor body hangs the dialog under it.
    engine::Canvas& canvas = uitest::MakeCanvas();
    PopupConfirm* confirm = nullptr;
    PopupBase* window = nullptr;
    engine::GameObject* yesButton = nullptr;
    engine::GameObject* noButton = nullptr;
    std::vector<std::string> calls;
};

TEST_F(PopupConfirmTest, ShowFillsTheDialogAndItsChainedChangesStick) {
    engine.RunFrames(1);
    // Changes made before Show are there to be undone by it: the hidden Yes button has to come
    // back and the "Later" label has to return to "No".
    confirm->HideYes();
    confirm->EditTextNo("Later");
    // Show and the calls chained to it return the dialog itself, so these changes come after
    // Show's resets and remain.
    PopupConfirm& chained = confirm->Show("Exit", "Leave the level?", nullptr, nullptr).HideNo().EditTextYes("Leave");
    EXPECT_EQ(&chained, confirm);
    EXPECT_TRUE(window->IsShow);
    EXPECT_TRUE(window->PanelMain->gameObject().activeSelf());
    EXPECT_EQ(confirm->TxtTitle->text, "Exit");
    EXPECT_EQ(confirm->TxtMessage->text, "Leave the level?");
    EXPECT_TRUE(yesButton->activeSelf());  // every Show brings both buttons back ...
    EXPECT_FALSE(noButton->activeSelf());  // ... before the chain hides one
    EXPECT_EQ(confirm->TxtYes->text, "Leave");
    EXPECT_EQ(confirm->TxtNo->text, "No");  // and resets the labels
}

TEST_F(PopupConfirmTest, EachButtonCallsItsOwnCallbackThenHidesTheDialog) {
    const struct {
        engine::GameObject* button;
        const char* called;
    } cases[] = {{yesButton, "yes"}, {noButton, "no"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.called);
        calls.clear();
        confirm->Show("Title", "Text", Record("yes"), Record("no"));
        Tap(*c.button);
        // Comparing the whole list also proves that the other button's callback did not run.
        EXPECT_EQ(calls, std::vector<std::string>{c.called});
        EXPECT_FALSE(window->IsShow);
        EXPECT_FALSE(confirm->YesCallback);
        EXPECT_FALSE(confirm->NoCallback);
    }
    calls.clear();
    confirm->Show("Title", "Text", Record("yes"), Record("no"));
    // Leaving without an answer hides the dialog but runs neither callback.
    confirm->OnClickExit();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(window->IsShow);
}

// An empty callback keeps the one stored before, unless the dialog was hidden in between.
TEST_F(PopupConfirmTest, EmptyCallbacksKeepTheStoredOnesUntilTheDialogIsHidden) {
    confirm->Show("Title", "Text", Record("first yes"), Record("first no"));
    // Replaces the No callback only. The tap on Yes therefore still runs "first yes", and the hide
    // that follows it empties both.
    confirm->Show("Title", "Again", nullptr, Record("second no"));
    Tap(*yesButton);
    EXPECT_EQ(calls, std::vector<std::string>{"first yes"});

    calls.clear();
    confirm->Show("Title", "Text", Record("yes"), Record("no"));
    confirm->Hide();
    // Each tap hides the dialog again, so it is shown anew for each button, both times with
    // nothing stored to run.
    for (engine::GameObject* button : {yesButton, noButton}) {
        confirm->Show("Title", "Text", nullptr, nullptr);
        Tap(*button);
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(PopupConfirmTest, ACallbackMayShowTheDialogAgain) {
    // The inner Show runs while the outer click is still being handled. It changes the title to
    // "Sure?" and stores "inner yes", and the title outlasts the click's final Hide while the
    // callback does not.
    confirm->Show(
        "Buy", "Spend 100 gold?",
        [this] {
            calls.push_back("yes");
            confirm->Show("Sure?", "Really?", Record("inner yes"), nullptr);
        },
        nullptr);
    Tap(*yesButton);
    EXPECT_EQ(calls, std::vector<std::string>{"yes"});
    EXPECT_EQ(confirm->TxtTitle->text, "Sure?");
    // the click's own Hide follows the callback and clears what it stored
    EXPECT_FALSE(confirm->YesCallback);
    EXPECT_FALSE(window->IsShow);
}

TEST_F(PopupConfirmTest, InstanceFindsTheDialogOfTheScene) {
    EXPECT_EQ(&PopupConfirm::Instance(), confirm);
}

}  // namespace
