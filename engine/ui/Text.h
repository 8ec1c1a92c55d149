#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A label. With `richText` its text may carry the markup of RichText; Runs() gives the
// renderer the styled pieces and PlainText() what a player reads. With `bestFit` the text is
// drawn at the largest size from `fontSize` down to `minFontSize` at which it fits its
// rectangle (a text that does not fit even then overflows at `minFontSize`), so a long
// caption shrinks instead of running out of its place. A `shadowColor` that is not fully
// transparent draws the text once more beneath itself, `shadowDistance` away (units of the
// label, y up), so a light label stays readable over a light scene.
class Text : public Graphic {
public:
    std::string text;
    std::string font;  // empty: the default font
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;
    bool bestFit = false;
    int minFontSize = 10;
    Color shadowColor{0.f, 0.f, 0.f, 0.f};
    glm::vec2 shadowDistance{2.f, -2.f};

    void SetText(std::string value) { text = std::move(value); }
    std::vector<TextRun> Runs() const;
    std::string PlainText() const;
};

}  // namespace engine

ZORV_ENUM(engine::FontStyle, Normal, Bold, Italic, BoldAndItalic);
ZORV_ENUM(engine::TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
          LowerCenter, LowerRight);
