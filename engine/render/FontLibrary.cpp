/*
 * Turns a family, style and pixel size into a baked atlas with its OpenGL texture. Get asks
 * Resolve for a face, which tries file names through Face, then reuses or builds the atlas for
 * that face and size. All three steps keep their results, and failed font lookups are remembered
 * as null, so a missing font costs one disk search. Get needs a current OpenGL context when it
 * builds an atlas.
 */
#include "engine/render/FontLibrary.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::gl {

std::shared_ptr<const FontFace> FontLibrary::Face(const std::string& fileName) {
    auto it = _faces.find(fileName);
    if (it != _faces.end()) return it->second;
    std::shared_ptr<const FontFace> face;
    const auto file = FontFace::Locate(fileName);
    if (!file.empty()) {
        std::string error;
        face = FontFace::Load(file, &error);
        if (!face) Log::Error("Renderer: " + error);
    }
    // Stored even when null, so a broken file is also logged only once.
    _faces.emplace(fileName, face);
    return face;
}

std::shared_ptr<const FontFace> FontLibrary::Resolve(const std::string& family, bool bold, bool italic) {
    const auto key = std::make_tuple(family, bold, italic);
    auto it = _resolved.find(key);
    if (it != _resolved.end()) return it->second;

    const std::string base = family.empty() ? kDefaultFamily : family;
    const std::string style = bold && italic ? "-BoldOblique" : bold ? "-Bold" : italic ? "-Oblique" : "";
    std::shared_ptr<const FontFace> face;
    // From closest to last resort: "Foo" in bold tries Foo-Bold, Foo, the default family in bold,
    // then the plain default. The family therefore counts for more than the style.
    for (const std::string& name :
         {base + style, base, std::string(kDefaultFamily) + style, std::string(kDefaultFamily)}) {
        if ((face = Face(name + ".ttf"))) break;
    }
    if (!face && !_reportedMissing) {
        _reportedMissing = true;
        std::string folders;
        for (const auto& folder : FontFace::SearchFolders()) folders += (folders.empty() ? "" : ", ") + folder.string();
        Log::Error(std::string("Renderer: font ") + kDefaultFamily + ".ttf not found in " + folders +
                   " (Debian package fonts-dejavu-core); texts are not drawn");
    }
    _resolved.emplace(key, face);
    return face;
}

const FontLibrary::Entry* FontLibrary::Get(const std::string& family, bool bold, bool italic, int pixelSize) {
    const std::shared_ptr<const FontFace> face = Resolve(family, bold, italic);
    if (!face) return nullptr;
    // Clamped before the key is made, so sizes 300 and 256 share one atlas.
    pixelSize = std::clamp(pixelSize, 4, 256);
    // Keyed by the face and not by the requested family, so families that fall back to the same
    // file share their atlases. `_faces` holds the face, which keeps the pointer valid as a key.
    const auto key = std::make_pair(face.get(), pixelSize);
    auto it = _atlases.find(key);
    if (it != _atlases.end()) return &it->second;

    Entry& entry = _atlases[key];
    entry.atlas = std::make_unique<FontAtlas>(face, static_cast<float>(pixelSize));
    entry.texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, entry.texture.Get());
    // The bitmap has one byte per pixel and no padding between rows. The setting is global to the
    // context, so OpenGL's default of 4 is put back after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, entry.atlas->BitmapWidth(), entry.atlas->BitmapHeight(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, entry.atlas->Bitmap().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Coverage becomes alpha under white, so the text colour tints it like any sprite.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glBindTexture(GL_TEXTURE_2D, 0);
    return &entry;
}

}  // namespace engine::gl
