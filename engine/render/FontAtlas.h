#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/FontFace.h"

namespace engine {

// The glyphs of one font at one size, baked into a single-channel coverage bitmap (rows top
// first): printable ASCII, Latin-1 and the usual typographic marks. Characters the atlas
// does not hold are drawn as '?'.
class FontAtlas {
public:
    struct Glyph {
        // The glyph's box relative to the pen on the baseline, pixels, y down.
        glm::vec2 offsetMin{0.f}, offsetMax{0.f};
        // Its place in the bitmap, 0..1, v down.
        glm::vec2 uvMin{0.f}, uvMax{0.f};
        float advance = 0.f;
    };

    FontAtlas(std::shared_ptr<const FontFace> face, float pixelSize);

    const FontFace& Face() const { return *_face; }
    float PixelSize() const { return _pixelSize; }
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }
    // Baseline to baseline.
    float LineHeight() const { return _ascent + _descent + _lineGap; }
    float Kerning(char32_t left, char32_t right) const;

    // Always a glyph: the fallback for characters not baked.
    const Glyph& GlyphFor(char32_t codepoint) const;
    bool Has(char32_t codepoint) const { return _glyphs.count(codepoint) != 0; }

    int BitmapWidth() const { return _width; }
    int BitmapHeight() const { return _height; }
    const std::vector<unsigned char>& Bitmap() const { return _bitmap; }

private:
    std::shared_ptr<const FontFace> _face;
    float _pixelSize;
    float _ascent = 0.f, _descent = 0.f, _lineGap = 0.f;
    int _width = 0, _height = 0;
    std::vector<unsigned char> _bitmap;
    std::unordered_map<char32_t, Glyph> _glyphs;
    Glyph _fallback;
};

}  // namespace engine
