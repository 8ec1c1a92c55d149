/*
 * Turns rectangles and text into textured quads for the sprite batch, in frame pixels. Outline is
 * built from Fill, while Label lays text out with TextLayout and emits one quad per glyph from the
 * font's atlas texture. Label and Measure pick their font through the same helper, so both see the
 * same rounding and limits on size.
 */
#include "engine/render/ScreenPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/TextLayout.h"

namespace engine {
namespace {

const gl::FontLibrary::Entry* FontAt(gl::FontLibrary& fonts, float pixelSize, bool bold) {
    // Rounds to a whole pixel size and keeps it within 4 to 256: 17.6 asks for 18, and 1 asks for
    // 4.
    const int px = std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 256);
    return fonts.Get(gl::FontLibrary::kDefaultFamily, bold, false, px);
}

}  // namespace

void ScreenPainter::Fill(const Rect& rect, const Color& color) {
    if (rect.width <= 0.f || rect.height <= 0.f || color.a <= 0.f) return;
    const glm::vec2 corners[4] = {{rect.x, rect.y},
                                  {rect.x + rect.width, rect.y},
                                  {rect.x + rect.width, rect.y + rect.height},
                                  {rect.x, rect.y + rect.height}};
    _batch.Quad(corners, {0.f, 0.f}, {1.f, 1.f}, color, _batch.WhiteTexture());
}

void ScreenPainter::Outline(const Rect& rect, float thickness, const Color& color) {
    // Half the shorter side is the limit, so opposite strips can meet but not overlap. A 10 by 4
    // rectangle with thickness 3 gets t = 2: the top and bottom strips cover it, and the side
    // strips have height 0, which Fill skips.
    const float t = std::min({thickness, rect.width * 0.5f, rect.height * 0.5f});
    Fill({rect.x, rect.y, rect.width, t}, color);
    Fill({rect.x, rect.y + rect.height - t, rect.width, t}, color);
    // The sides run only between the top and bottom strips, so a translucent colour is not blended
    // twice at the corners.
    Fill({rect.x, rect.y + t, t, rect.height - 2.f * t}, color);
    Fill({rect.x + rect.width - t, rect.y + t, t, rect.height - 2.f * t}, color);
}

void ScreenPainter::Label(const std::string& text, const Rect& box, float pixelSize, const Color& color, float alignX,
                          float alignY, bool bold) {
    if (text.empty() || color.a <= 0.f) return;
    const gl::FontLibrary::Entry* font = FontAt(_fonts, pixelSize, bold);
    if (!font) return;
    TextLayoutOptions options;
    options.box = box.size();
    options.alignX = alignX;
    options.alignY = alignY;
    const std::vector<TextRun> runs{TextRun{text, color, bold, false, static_cast<int>(std::lround(pixelSize))}};
    for (const LaidGlyph& g : TextLayout::Layout(*font->atlas, runs, options)) {
        // Glyph corners come out of the layout relative to the box, so the box origin is added
        // here to reach frame coordinates.
        const glm::vec2 corners[4] = {{box.x + g.min.x, box.y + g.min.y},
                                      {box.x + g.max.x, box.y + g.min.y},
                                      {box.x + g.max.x, box.y + g.max.y},
                                      {box.x + g.min.x, box.y + g.max.y}};
        _batch.Quad(corners, g.uvMin, g.uvMax, color, font->texture.Get());
    }
}

glm::vec2 ScreenPainter::Measure(const std::string& text, float pixelSize, bool bold) {
    const gl::FontLibrary::Entry* font = FontAt(_fonts, pixelSize, bold);
    if (!font) return glm::vec2(0.f);
    const FontAtlas* atlas = font->atlas.get();
    TextLayoutOptions options;
    // With no box to fit, wrapping is off and spaces do not break the line.
    options.wrap = false;
    return TextLayout::Measure(
        {TextRun{text, Color{}, bold, false, static_cast<int>(std::lround(pixelSize))}},
        [atlas](const TextRun&) { return atlas; }, options);
}

}  // namespace engine
