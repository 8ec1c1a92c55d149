#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One TrueType font file in memory: what glyph atlases are baked from, and where kerning
// and line metrics are read.
class FontFace {
public:
    // nullptr with the reason (naming the file) in `error` when the file is missing or is not
    // a font.
    static std::shared_ptr<const FontFace> Load(const std::filesystem::path& file, std::string* error = nullptr);
    // Where the game's fonts are looked for, in order: content/fonts/, then the system's
    // DejaVu folder (Debian's fonts-dejavu-core).
    static std::vector<std::filesystem::path> SearchFolders();
    // The first existing `fileName` in SearchFolders(), or an empty path.
    static std::filesystem::path Locate(const std::string& fileName);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::filesystem::path& File() const { return _file; }
    const std::vector<unsigned char>& Data() const { return _data; }

    // Scale from font units to pixels for an em of `pixelSize` pixels.
    float Scale(float pixelSize) const;
    // In pixels for an em of `pixelSize`: ascent above the baseline (positive), descent below
    // it (positive), and the gap between lines.
    float Ascent(float pixelSize) const;
    float Descent(float pixelSize) const;
    float LineGap(float pixelSize) const;
    // Extra advance between two characters in pixels (usually negative, as in "AV").
    float Kerning(char32_t left, char32_t right, float pixelSize) const;
    bool HasGlyph(char32_t codepoint) const;

private:
    FontFace() = default;
    struct Info;
    std::filesystem::path _file;
    std::vector<unsigned char> _data;
    std::unique_ptr<Info> _info;
    int _ascent = 0, _descent = 0, _lineGap = 0;
};

}  // namespace engine
