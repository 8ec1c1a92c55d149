/*
 * Loads a font file into memory and answers metric, kerning and glyph queries through
 * stb_truetype. Load keeps the bytes next to the parsed font info, which points into them, so
 * `_data` must stay unchanged for as long as the face lives. Line metrics are stored in font units
 * and scaled per query, so one face serves every pixel size.
 */
#include "engine/render/FontFace.h"

#include <fstream>
#include <iterator>

#include <stb_truetype.h>

#include "engine/core/Resources.h"

namespace engine {

// Defined here so that the header does not need stb_truetype.
struct FontFace::Info {
    stbtt_fontinfo font{};
};

// Has to stand after Info is complete, because the unique_ptr deletes it.
FontFace::~FontFace() = default;

std::vector<std::filesystem::path> FontFace::SearchFolders() {
    return {Resources::ContentRoot() / "fonts", std::filesystem::path("/usr/share/fonts/truetype/dejavu")};
}

std::filesystem::path FontFace::Locate(const std::string& fileName) {
    for (const auto& folder : SearchFolders()) {
        std::error_code ec;
        const auto file = folder / fileName;
        // The error code overload does not throw, so a folder that cannot be read counts as not
        // having the file.
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

std::shared_ptr<const FontFace> FontFace::Load(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<const FontFace> {
        if (error) *error = "font " + file.string() + ": " + why;
        return nullptr;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("no such file");
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<FontFace> face(new FontFace());
    face->_file = file;
    face->_data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    face->_info = std::make_unique<Info>();
    const int offset = stbtt_GetFontOffsetForIndex(face->_data.data(), 0);
    if (face->_data.size() < 12 || offset < 0 || !stbtt_InitFont(&face->_info->font, face->_data.data(), offset)) {
        return fail("not a TrueType font");
    }
    stbtt_GetFontVMetrics(&face->_info->font, &face->_ascent, &face->_descent, &face->_lineGap);
    return face;
}

// With 2048 units to the em, 32 pixels give a scale of 1/64, so an ascent of 1920 units becomes 30
// pixels.
float FontFace::Scale(float pixelSize) const {
    return stbtt_ScaleForMappingEmToPixels(&_info->font, pixelSize);
}
float FontFace::Ascent(float pixelSize) const {
    return static_cast<float>(_ascent) * Scale(pixelSize);
}
float FontFace::Descent(float pixelSize) const {
    // The font stores depth below the baseline as a negative number; the sign is turned here.
    return static_cast<float>(-_descent) * Scale(pixelSize);
}
float FontFace::LineGap(float pixelSize) const {
    return static_cast<float>(_lineGap) * Scale(pixelSize);
}

float FontFace::Kerning(char32_t left, char32_t right, float pixelSize) const {
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&_info->font, static_cast<int>(left), static_cast<int>(right))) *
           Scale(pixelSize);
}

bool FontFace::HasGlyph(char32_t codepoint) const {
    // Index 0 is the font's glyph for missing characters.
    return stbtt_FindGlyphIndex(&_info->font, static_cast<int>(codepoint)) != 0;
}

}  // namespace engine
