/*
 * Drives a text field through the UI event system, as taps, typed text and keys would, and checks
 * its text, focus and callbacks. The fixture builds a canvas with one field, whose label and
 * placeholder are child objects, and records what the field reports. Edits start with a tap or
 * Select and end by submitting, tapping elsewhere or disabling the field.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/ui/UIEventSystem.h"

namespace {

using uitest::MakeCanvas;
using uitest::MakeElement;

class InputFieldTest : public ::testing::Test {
protected:
    // before the engine: its teardown ends the edit and reports to them
    std::vector<std::string> changes, ends;
    uitest::ScreenSizeGuard screen;
    engine::Engine engine;
    // Members are initialised in the order they are declared, and those from here on need the
    // engine and the objects above them, so the order matters.
    engine::Canvas& canvas = MakeCanvas();
    engine::UIEventSystem& events = engine::UIEventSystem::Current();
    engine::GameObject& go = MakeElement(canvas.gameObject(), "name", {0.f, 0.f}, {400.f, 80.f});
    engine::InputField& field = go.AddComponent<engine::InputField>();
    engine::Text& label = MakeElement(go, "label", {0.f, 0.f}, {400.f, 80.f}, false).AddComponent<engine::Text>();
    engine::Text& hint = MakeElement(go, "hint", {0.f, 0.f}, {400.f, 80.f}, false).AddComponent<engine::Text>();

    void SetUp() override {
        // Both texts cover the whole field; as raycast targets they could take the tap meant for
        // it.
        label.raycastTarget = hint.raycastTarget = false;
        field.textComponent = &label;
        field.placeholder = &hint;
        field.onValueChanged.Add([this](const std::string& s) { changes.push_back(s); });
        field.onEndEdit.Add([this](const std::string& s) { ends.push_back(s); });
    }
};

TEST_F(InputFieldTest, ATapSelectsTypingEditsAndReturnEndsTheEdit) {
    field.SetText("Player1234");
    EXPECT_EQ(label.text, "Player1234");
    EXPECT_FALSE(hint.enabled());

    ASSERT_TRUE(events.Tap(go));
    EXPECT_TRUE(field.isFocused());
    for (int i = 0; i < 4; ++i) events.Backspace();
    // The four backspaces removed "1234". The newline must not end up in the text.
    events.TextInput("Zed\n");
    EXPECT_EQ(field.text, "PlayerZed");
    EXPECT_EQ(label.text, "PlayerZed");
    events.Submit();
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"PlayerZed"}));
    EXPECT_EQ(changes.front(), "Player1234");
    EXPECT_EQ(changes.back(), "PlayerZed");

    events.TextInput("ignored");  // nothing selected
    EXPECT_EQ(field.text, "PlayerZed");
    field.SetText("");
    EXPECT_TRUE(hint.enabled());
}

TEST_F(InputFieldTest, TheLimitCountsCharactersAndNeverSplitsOne) {
    field.characterLimit = 4;
    field.SetText("ÉtéX!");  // multi-byte letters
    // The accented letters take two bytes each in UTF-8, so cutting at four bytes would split the
    // second one.
    EXPECT_EQ(field.text, "ÉtéX");
    field.Select();
    events.TextInput("more");
    EXPECT_EQ(field.text, "ÉtéX");
    // Two presses remove the X and then both bytes of the accented letter.
    events.Backspace();
    events.Backspace();
    EXPECT_EQ(field.text, "Ét");
    EXPECT_EQ(engine::InputField::Limit("日本語です", 3), "日本語");
}

TEST_F(InputFieldTest, TappingElsewhereOrDisablingEndsTheEditOnce) {
    auto& other = MakeElement(canvas.gameObject(), "elsewhere", {0.f, 500.f}, {100.f, 100.f});
    events.Tap(go);
    events.TextInput("a");
    events.Tap(other);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(events.selected(), nullptr);
    EXPECT_EQ(ends, (std::vector<std::string>{"a"}));

    events.Tap(go);
    field.SetEnabled(false);
    EXPECT_FALSE(field.isFocused());
    // Disabling ends the second edit with one more report, not two.
    EXPECT_EQ(ends.size(), 2u);

    field.SetEnabled(true);
    field.interactable = false;
    events.Tap(go);
    EXPECT_FALSE(field.isFocused());
}

}  // namespace
