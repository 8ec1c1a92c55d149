#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/render/GlHandle.h"

namespace engine::gl {

// Images by name, loaded once from the content folder and kept as GL textures: a name
// "hud/coin" is content/sprites/hud/coin.png, else content/textures/hud/coin.png. A name
// that has no file (or is not a safe resource path) is remembered as missing, so a broken
// reference costs nothing per frame.
class TextureCache {
public:
    struct Entry {
        Texture texture;
        int width = 0;
        int height = 0;
    };

    // nullptr when the image does not exist; `logMissing` false stays quiet about it (UI
    // sprites without pixels are drawn as plain rectangles on purpose).
    const Entry* Find(const std::string& name, bool logMissing = true);
    // Where Find looked for `name` first (for messages).
    static std::filesystem::path SpritePath(const std::string& name);
    void Clear() { _entries.clear(); }

private:
    std::unordered_map<std::string, Entry> _entries;  // width 0: known to be missing
};

}  // namespace engine::gl
