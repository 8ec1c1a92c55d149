#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

// A stretch of text drawn in one style.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    int size = 14;
    bool operator==(const TextRun&) const = default;
};

// The markup labels understand: <color=yellow>…</color> (named colours or #RRGGBB,
// #RRGGBBAA, #RGB, #RGBA, optionally quoted), <b>…</b>, <i>…</i>, <size=N>…</size>.
// Tags nest; a tag left open runs to the end of the text. Anything else that looks like
// a tag (an unknown name, a bad value, a closing tag with nothing open) is shown as it is
// written.
class RichText {
public:
    // `base` gives the style outside any tag. Neighbouring runs of one style are merged.
    static std::vector<TextRun> Parse(std::string_view text, const TextRun& base);
    // The text with the recognised tags taken out.
    static std::string Strip(std::string_view text);
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
