/*
 * Checks how marked-up label text is split into styled runs. The parser is tested first with a
 * table of strings and then on color values alone; the last test goes through a Text component,
 * whose own color, size and style form the base that tags override.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::RichText;
using engine::TextRun;

const Color kWhite{1.f, 1.f, 1.f, 1.f};
const Color kYellow{1.f, 1.f, 0.f, 1.f};

// The defaults have to match a default TextRun, which the table test uses as its base. Note the
// order: italic comes last here but before size in TextRun.
TextRun Styled(std::string text, Color color = kWhite, bool bold = false, int size = 14, bool italic = false) {
    return TextRun{std::move(text), color, bold, italic, size};
}

struct Case {
    const char* text;
    std::vector<TextRun> runs;
};

TEST(RichText, RunsOfTheMarkupLabelsUse) {
    // An unclosed tag lasts to the end of the text, and a closing tag brings back the style
    // outside it, so "c" is red again after the blue "b". Unknown tags, bad values and stray
    // closing tags stay as text and do not split the run.
    const Case cases[] = {
        {"Game will start in <color=yellow>00:05", {Styled("Game will start in "), Styled("00:05", kYellow)}},
        {"<color=yellow>NAME</color> WAS FOUND", {Styled("NAME", kYellow), Styled(" WAS FOUND")}},
        {"Win <color=#FF000080>x2</color>!",
         {Styled("Win "), Styled("x2", Color{1.f, 0.f, 0.f, 128 / 255.f}), Styled("!")}},
        {"<b>BIG <size=40>deal</size></b>", {Styled("BIG ", kWhite, true), Styled("deal", kWhite, true, 40)}},
        {"<color=\"green\">5</color>/10", {Styled("5", Color{0.f, 128 / 255.f, 0.f, 1.f}), Styled("/10")}},
        {"<i>note</i>", {Styled("note", kWhite, false, 14, true)}},
        {"<color=red>a<color=blue>b</color>c</color>",
         {Styled("a", Color{1, 0, 0, 1}), Styled("b", Color{0, 0, 1, 1}), Styled("c", Color{1, 0, 0, 1})}},
        // not markup: shown as written
        {"a < b and <notatag> </color> <color=nope>x", {Styled("a < b and <notatag> </color> <color=nope>x")}},
        {"<size=0>zero</size>", {Styled("<size=0>zero</size>")}},
        {"", {}},
    };
    TextRun base;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RichText::Parse(c.text, base), c.runs);
    }
}

TEST(RichText, ColorValues) {
    EXPECT_EQ(RichText::ParseColor("#fff"), (Color{1, 1, 1, 1}));
    EXPECT_EQ(RichText::ParseColor("YELLOW"), kYellow);
    // Five digits fit no accepted form, and G is not a hex digit; both give an empty result
    // instead of some fallback color.
    EXPECT_EQ(RichText::ParseColor("#12345"), std::nullopt);
    EXPECT_EQ(RichText::ParseColor("#GG0000"), std::nullopt);
}

TEST(Text, RunsCarryTheLabelStyleAndPlainTextIsWhatAPlayerReads) {
    engine::Engine engine;
    auto& label = engine::GameObject::Create("label").AddComponent<engine::Text>();
    label.color = Color{0.f, 0.f, 0.f, 1.f};
    label.fontSize = 30;
    label.fontStyle = engine::FontStyle::Bold;
    label.text = "<color=yellow>NAME</color> WAS FOUND";
    // The tag replaces only the color: bold and size 30 carry through both runs, and the label's
    // color returns after the closing tag.
    EXPECT_EQ(label.Runs(),
              (std::vector<TextRun>{Styled("NAME", kYellow, true, 30), Styled(" WAS FOUND", label.color, true, 30)}));
    EXPECT_EQ(label.PlainText(), "NAME WAS FOUND");

    // With markup switched off the tags are ordinary characters, and the whole string is one run.
    label.richText = false;
    EXPECT_EQ(label.PlainText(), "<color=yellow>NAME</color> WAS FOUND");
    ASSERT_EQ(label.Runs().size(), 1u);
}

}  // namespace
