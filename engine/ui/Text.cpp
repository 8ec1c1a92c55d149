/*
 * Gives a label's text either as styled runs or as plain text, going through RichText when
 * `richText` is set and using the text unchanged otherwise.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Vec2Record.h"

namespace engine {

REGISTER_DERIVED_COMPONENT(engine::Text, engine::Graphic, text, font, fontSize, fontStyle, alignment, richText, wrap,
                           bestFit, minFontSize, shadowColor, shadowDistance);

std::vector<TextRun> Text::Runs() const {
    TextRun base;
    base.color = color;
    base.size = fontSize;
    base.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    base.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    if (!richText) {
        // An empty plain label gives no runs, not one run with empty text.
        if (text.empty()) return {};
        base.text = text;
        return {base};
    }
    return RichText::Parse(text, base);
}

std::string Text::PlainText() const {
    return richText ? RichText::Strip(text) : text;
}

}  // namespace engine
