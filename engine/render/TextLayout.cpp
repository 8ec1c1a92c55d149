/*
 * Turns styled runs of text into positioned glyphs in two stages. Arrange picks a font per run,
 * breaks the decoded text into lines with pen positions counted from each line's start, and stacks
 * the baselines, without looking at alignment. Measure reads the extent from the resulting Block,
 * while Layout shifts each line by the alignment and emits rectangles, so both agree on where
 * lines break. No state is kept between calls.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

// `run` indexes both the runs and Block::fonts, so a character keeps its font and colour when it
// is carried to another line.
struct Char {
    char32_t code;
    std::size_t run;
    float x = 0.f;  // pen position within its line
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0xA0;
}

}  // namespace

// The lead byte tells how many bytes follow, and each adds six bits: C3 A9 gives (3 << 6) | 0x29 =
// 0xE9. After a bad sequence the scan moves on by one byte, so a valid character right behind it
// is still read.
std::u32string TextLayout::DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        std::size_t extra = 0;
        char32_t c = 0;
        if ((b & 0xE0) == 0xC0) {
            extra = 1, c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, c = b & 0x07;
        }
        // A byte that cannot start a sequence leaves `extra` at 0 and fails here. So does a
        // sequence cut off by the end of the text, before the loop could read past it.
        bool ok = extra > 0 && i + extra < s.size();
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(s[i + k]);
            ok = (cont & 0xC0) == 0x80;
            c = (c << 6) | (cont & 0x3F);
        }
        // Surrogates and values above 0x10FFFF are not characters, even when their bytes are well
        // formed.
        if (!ok || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

// Trailing spaces count here, unlike in Block::LineWidth.
float TextLayout::LineWidth(const FontAtlas& font, std::u32string_view text) {
    float x = 0.f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0) x += font.Kerning(text[i - 1], text[i]);
        x += font.GlyphFor(text[i]).advance;
    }
    return x;
}

std::vector<LaidGlyph> TextLayout::Layout(const FontAtlas& font, const std::vector<TextRun>& runs,
                                          const TextLayoutOptions& options) {
    return Layout(
        runs, [&font](const TextRun&) { return &font; }, options);
}

namespace {

// Descent is a positive distance below the baseline: Arrange adds it to the block's height.
struct Metrics {
    float ascent = 0.f, descent = 0.f, height = 0.f;
};

// Runs broken into lines and the lines stacked: what both laying out and measuring need.
struct Block {
    std::vector<const FontAtlas*> fonts;  // per run
    std::vector<std::vector<Char>> lines;
    std::vector<float> baselines;
    float height = 0.f;

    // Pen width of a line; trailing spaces do not count, so they never push a centred or
    // right-aligned line off its place.
    float LineWidth(std::size_t li) const {
        // Overwritten, not summed: ch.x already holds the advances and kerning of what stands
        // before it.
        float width = 0.f;
        for (const Char& ch : lines[li]) {
            if (!IsSpace(ch.code)) width = ch.x + fonts[ch.run]->GlyphFor(ch.code).advance;
        }
        return width;
    }
};

// Without runs the block has no lines, which both callers test for. With at least one run there is
// at least one line, even if its text is empty, so the first and last baseline exist.
Block Arrange(const std::vector<TextRun>& runs, const TextLayout::FontPicker& fontFor,
              const TextLayoutOptions& options) {
    Block block;
    std::vector<const FontAtlas*>& fonts = block.fonts;
    fonts.resize(runs.size());
    for (std::size_t r = 0; r < runs.size(); ++r) fonts[r] = fontFor(runs[r]);
    if (fonts.empty()) return block;

    // Break into lines, measuring as we go.
    std::vector<std::vector<Char>>& lines = block.lines;
    lines.resize(1);
    std::vector<const FontAtlas*> lineFont(1, fonts.front());  // a font for empty lines' height
    float pen = 0.f;
    auto newLine = [&](const FontAtlas* font) {
        lines.emplace_back();
        lineFont.push_back(font);
        pen = 0.f;
    };
    // Where `c` of run `r` would sit after the current last character of the line.
    auto place = [&](char32_t c, std::size_t r) {
        const std::vector<Char>& line = lines.back();
        float x = pen;
        // Compares atlases, not runs, so two runs that differ in colour alone still kern across
        // their border.
        if (!line.empty() && fonts[line.back().run] == fonts[r]) x += fonts[r]->Kerning(line.back().code, c);
        return x;
    };
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const FontAtlas& font = *fonts[r];
        for (char32_t c : TextLayout::DecodeUtf8(runs[r].text)) {
            if (c == U'\r') continue;
            if (c == U'\n') {
                newLine(fonts[r]);
                continue;
            }
            if (c == U'\t') c = U' ';
            float x = place(c, r);
            const float advance = font.GlyphFor(c).advance;
            // With a box 100 wide, a letter of advance 10 at x 95 wraps. Spaces may hang over the
            // edge, and the first character of a line stays however wide it is, or a narrow box
            // would add empty lines without end.
            if (options.wrap && !IsSpace(c) && !lines.back().empty() && x + advance > options.box.x) {
                // Carry the word in progress to a new line, or break it if it is the whole line.
                std::vector<Char>& line = lines.back();
                auto space = std::find_if(line.rbegin(), line.rend(), [](const Char& ch) { return IsSpace(ch.code); });
                std::vector<Char> carried;
                if (space != line.rend()) {
                    // base() points just behind the last space, at the word's first letter. The
                    // space stays on the old line, where LineWidth ignores it if it is trailing.
                    const auto firstOfWord = space.base();
                    carried.assign(firstOfWord, line.end());
                    line.erase(firstOfWord, line.end());
                }
                newLine(fonts[r]);
                for (Char ch : carried) {
                    // Positions are worked out again from the new line's start. Each character is
                    // pushed before the next is placed, because `place` kerns against the line's
                    // last one.
                    ch.x = place(ch.code, ch.run);
                    pen = ch.x + fonts[ch.run]->GlyphFor(ch.code).advance;
                    lines.back().push_back(ch);
                }
                // The earlier x was measured on the old line.
                x = place(c, r);
            }
            lines.back().push_back({c, r, x});
            pen = x + advance;
        }
    }

    // Line metrics: each line as tall as its largest font.
    std::vector<Metrics> metrics(lines.size());
    for (std::size_t li = 0; li < lines.size(); ++li) {
        auto take = [&](const FontAtlas& f) {
            metrics[li].ascent = std::max(metrics[li].ascent, f.Ascent());
            metrics[li].descent = std::max(metrics[li].descent, f.Descent());
            metrics[li].height = std::max(metrics[li].height, f.LineHeight());
        };
        if (lines[li].empty()) take(*lineFont[li]);
        for (const Char& ch : lines[li]) take(*fonts[ch.run]);
    }
    std::vector<float>& baselines = block.baselines;
    baselines.resize(lines.size());
    baselines[0] = metrics[0].ascent;
    for (std::size_t li = 1; li < lines.size(); ++li) {
        baselines[li] = baselines[li - 1] + metrics[li].height * options.lineSpacing;
    }
    block.height = baselines.back() + metrics.back().descent;
    return block;
}

}  // namespace

glm::vec2 TextLayout::Measure(const std::vector<TextRun>& runs, const FontPicker& fontFor,
                              const TextLayoutOptions& options) {
    const Block block = Arrange(runs, fontFor, options);
    if (block.lines.empty()) return glm::vec2(0.f);
    float width = 0.f;
    for (std::size_t li = 0; li < block.lines.size(); ++li) width = std::max(width, block.LineWidth(li));
    return {width, block.height};
}

std::vector<LaidGlyph> TextLayout::Layout(const std::vector<TextRun>& runs, const FontPicker& fontFor,
                                          const TextLayoutOptions& options) {
    const Block block = Arrange(runs, fontFor, options);
    if (block.lines.empty()) return {};
    const std::vector<const FontAtlas*>& fonts = block.fonts;
    const std::vector<std::vector<Char>>& lines = block.lines;
    // Negative when the text is taller than the box: 120 in 100 at alignY 0.5 starts at -10, so it
    // overflows equally at both ends.
    const float top = (options.box.y - block.height) * options.alignY;

    std::vector<LaidGlyph> out;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const std::vector<Char>& line = lines[li];
        const float left = (options.box.x - block.LineWidth(li)) * options.alignX;
        const float baseline = top + block.baselines[li];
        for (const Char& ch : line) {
            if (IsSpace(ch.code)) continue;
            const FontAtlas::Glyph& g = fonts[ch.run]->GlyphFor(ch.code);
            // A glyph without width has nothing to draw; its advance is already in the pen
            // positions.
            if (g.offsetMax.x <= g.offsetMin.x) continue;
            LaidGlyph laid;
            laid.min = {left + ch.x + g.offsetMin.x, baseline + g.offsetMin.y};
            laid.max = {left + ch.x + g.offsetMax.x, baseline + g.offsetMax.y};
            laid.uvMin = g.uvMin;
            laid.uvMax = g.uvMax;
            laid.color = runs[ch.run].color;
            laid.font = fonts[ch.run];
            out.push_back(laid);
        }
    }
    return out;
}

}  // namespace engine
