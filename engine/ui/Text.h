#pragma once

#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };

// A label. With `richText` its text may carry the markup of RichText; Runs() gives the
// renderer the styled pieces and PlainText() what a player reads.
class Text : public Graphic {
public:
    std::string text;
    std::string font;  // empty: the default font
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;

    void SetText(std::string value) { text = std::move(value); }
    std::vector<TextRun> Runs() const;
    std::string PlainText() const;
};

}  // namespace engine

ZORV_ENUM(engine::FontStyle, Normal, Bold, Italic, BoldAndItalic);
ZORV_ENUM(engine::TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
          LowerCenter, LowerRight);
