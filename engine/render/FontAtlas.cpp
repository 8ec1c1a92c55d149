/*
 * Bakes a fixed set of characters into one bitmap and records each glyph's box, texture
 * coordinates and advance. The constructor does all the work: it reads the line metrics, retries
 * the packing on larger sheets until it succeeds, then fills the glyph table. After that the atlas
 * is only read, and kerning is passed on to the font face at the same pixel size.
 */
#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <stdexcept>

#include <stb_truetype.h>

namespace engine {
namespace {

// Gives 201 characters: 95 ASCII, 96 from Latin-1 and 10 marks. The gap from 127 to 159 holds
// control characters, which have nothing to draw.
std::vector<int> BakedCodepoints() {
    std::vector<int> codepoints;
    for (int c = 32; c < 127; ++c) codepoints.push_back(c);
    for (int c = 160; c < 256; ++c) codepoints.push_back(c);
    for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122})
        codepoints.push_back(c);
    return codepoints;
}

}  // namespace

FontAtlas::FontAtlas(std::shared_ptr<const FontFace> face, float pixelSize)
    : _face(std::move(face)), _pixelSize(std::max(pixelSize, 1.f)) {
    _ascent = _face->Ascent(_pixelSize);
    _descent = _face->Descent(_pixelSize);
    _lineGap = _face->LineGap(_pixelSize);

    const std::vector<int> codepoints = BakedCodepoints();
    std::vector<stbtt_packedchar> packed(codepoints.size());
    stbtt_pack_range range{};
    // Measures the size by the em, as FontFace::Scale does, so that glyphs, line metrics and
    // kerning agree.
    range.font_size = STBTT_POINT_SIZE(_pixelSize);
    range.array_of_unicode_codepoints = const_cast<int*>(codepoints.data());
    range.num_chars = static_cast<int>(codepoints.size());
    range.chardata_for_range = packed.data();

    // Grow the sheet until everything fits; about 200 glyphs at 64 px need 1024 x 1024.
    int w = 256, h = 256;
    bool done = false;
    while (!done) {
        // Each attempt starts on an empty sheet of the new size, because a failed one leaves only
        // part of the glyphs packed.
        _bitmap.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        stbtt_pack_context context;
        if (!stbtt_PackBegin(&context, _bitmap.data(), w, h, 0, 1, nullptr)) throw std::bad_alloc();
        stbtt_PackSetOversampling(&context, 1, 1);
        done = stbtt_PackFontRanges(&context, _face->Data().data(), 0, &range, 1) != 0;
        stbtt_PackEnd(&context);
        if (!done) {
            // The shorter side doubles, width first: 256 x 256, 512 x 256, 512 x 512 and so on.
            // The last attempt is 16384 x 8192.
            if (w > 8192) throw std::runtime_error("font " + _face->File().string() + ": glyphs too large to bake");
            (w <= h ? w : h) *= 2;
        }
    }
    _width = w;
    _height = h;

    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        const char32_t c = static_cast<char32_t>(codepoints[i]);
        // Characters the font lacks stay out of the table so that GlyphFor gives '?' for them.
        // Space is exempt, or gaps between words could turn into question marks.
        if (c != U' ' && !_face->HasGlyph(c)) continue;  // leave it to the fallback
        const stbtt_packedchar& p = packed[i];
        Glyph g;
        g.offsetMin = {p.xoff, p.yoff};
        g.offsetMax = {p.xoff2, p.yoff2};
        g.uvMin = {float(p.x0) / float(w), float(p.y0) / float(h)};
        g.uvMax = {float(p.x1) / float(w), float(p.y1) / float(h)};
        g.advance = p.xadvance;
        _glyphs.emplace(c, g);
    }
    // Without a '?' in the font, the fallback stays an empty box with no advance.
    auto q = _glyphs.find(U'?');
    if (q != _glyphs.end()) _fallback = q->second;
}

float FontAtlas::Kerning(char32_t left, char32_t right) const {
    return _face->Kerning(left, right, _pixelSize);
}

const FontAtlas::Glyph& FontAtlas::GlyphFor(char32_t codepoint) const {
    auto it = _glyphs.find(codepoint);
    return it != _glyphs.end() ? it->second : _fallback;
}

}  // namespace engine
