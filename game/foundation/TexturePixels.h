#pragma once

#include <cstdint>
#include <vector>

namespace ZorvGame {

// A texture as pixels, for the drawing side to upload: 8-bit RGBA, rows from the top down, no
// mipmaps. The foundation hands over pixels and never touches the graphics API.
struct TexturePixels {
    int width = 0;
    int height = 0;
    bool mipmaps = false;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    // The 4 x 4 stand-in a download starts from: transparent black.
    static TexturePixels Placeholder() {
        TexturePixels texture;
        texture.width = 4;
        texture.height = 4;
        texture.rgba.assign(4 * 4 * 4, 0);
        return texture;
    }
};

}  // namespace ZorvGame
