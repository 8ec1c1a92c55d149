/*
 * Finds images by name and uploads each to GL once, which needs a current context. Find asks the
 * cache, checks the name, then tries the two folders in order, with Upload filling the cached
 * entry in place. Returned pointers last until Clear, since an unordered_map does not move its
 * elements as it grows.
 */
#include "engine/render/TextureCache.h"

#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine::gl {
namespace {

// Loads a PNG (or any format stb_image reads) as RGBA with the bottom row first, which is
// where GL puts texture coordinate v = 0.
bool Upload(const std::filesystem::path& file, TextureCache::Entry& out) {
    // The flip is a global setting of stb_image, so it is switched off again right after the load.
    stbi_set_flip_vertically_on_load(1);
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    stbi_set_flip_vertically_on_load(0);
    if (!data) return false;
    out.texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, out.texture.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    stbi_image_free(data);
    out.width = w;
    out.height = h;
    return true;
}

}  // namespace

std::filesystem::path TextureCache::SpritePath(const std::string& name) {
    return Resources::ContentRoot() / "sprites" / (name + ".png");
}

const TextureCache::Entry* TextureCache::Find(const std::string& name, bool logMissing) {
    if (name.empty()) return nullptr;
    auto it = _entries.find(name);
    if (it != _entries.end()) return it->second.width > 0 ? &it->second : nullptr;

    // Inserted before the checks: a failure leaves width at 0, which later lookups read as
    // missing. A file added afterwards is found only once Clear has run.
    Entry& entry = _entries[name];
    if (!Resources::IsWellFormedPath(name)) {
        if (logMissing) Log::Error("Renderer: image name \"" + name + "\" is not a resource path");
        return nullptr;
    }
    const std::filesystem::path candidates[] = {SpritePath(name),
                                                Resources::ContentRoot() / "textures" / (name + ".png")};
    for (const auto& file : candidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec) && Upload(file, entry)) return &entry;
    }
    if (logMissing) Log::Error("Renderer: no image \"" + name + "\" under content/sprites or content/textures");
    return nullptr;
}

}  // namespace engine::gl
