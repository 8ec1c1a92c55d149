#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Reflection.h"
#include "engine/render/FontAtlas.h"
#include "engine/ui/RichText.h"

namespace engine {

struct TextLayoutOptions {
    glm::vec2 box{0.f};  // the rectangle the text sits in, pixels
    float alignX = 0.f;  // 0 left, 0.5 centred, 1 right
    float alignY = 0.f;  // 0 top, 0.5 middle, 1 bottom
    bool wrap = true;    // break lines at spaces to stay inside the box's width
    float lineSpacing = 1.f;
};

// One glyph placed in the box: pixels from the box's top-left corner, y down.
struct LaidGlyph {
    glm::vec2 min{0.f}, max{0.f};
    glm::vec2 uvMin{0.f}, uvMax{0.f};
    Color color;
    const FontAtlas* font = nullptr;  // the atlas its uv coordinates are in
};

// Places runs of text (engine/ui's styled pieces) line by line: kerning between neighbours
// drawn with the same atlas, lines broken at '\n' and (when wrapping) at the last space that
// keeps the line inside the box; a word longer than the box is broken where it overflows.
// Each line is as tall as the largest font on it. Text taller or wider than the box
// overflows it, aligned as asked.
class TextLayout {
public:
    // The atlas a run is drawn with (its weight and size); must not return null.
    using FontPicker = std::function<const FontAtlas*(const TextRun&)>;

    static std::vector<LaidGlyph> Layout(const std::vector<TextRun>& runs, const FontPicker& fontFor,
                                         const TextLayoutOptions& options);
    // All runs in one atlas (tests and simple labels).
    static std::vector<LaidGlyph> Layout(const FontAtlas& font, const std::vector<TextRun>& runs,
                                         const TextLayoutOptions& options);
    // The size of the laid-out text in pixels: its widest line (pen advance, trailing
    // spaces left out) by the height of its lines. What a label needs to know whether it
    // fits its box.
    static glm::vec2 Measure(const std::vector<TextRun>& runs, const FontPicker& fontFor,
                             const TextLayoutOptions& options);
    // Width of one line of text in pixels, kerning included.
    static float LineWidth(const FontAtlas& font, std::u32string_view text);
    // Invalid UTF-8 bytes become U+FFFD.
    static std::u32string DecodeUtf8(std::string_view text);
};

}  // namespace engine
