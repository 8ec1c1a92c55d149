#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

// RGBA8 pixels, four bytes each, rows from the top.
struct PixelBlock {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// A UI element showing pixels handed over at run time (a picture that came with an
// advertisement) rather than a sprite of an atlas. Without pixels it is a plain rectangle of
// its colour; with them the pixels are tinted by the colour, as an image's sprite is.
class RawImage : public Graphic {
public:
    // Takes `width` x `height` pixels. A block whose size does not match, or is empty, is
    // refused (false) and the pixels shown stay as they were.
    bool SetTexture(int width, int height, std::vector<std::uint8_t> rgba);
    void ClearTexture();

    // The pixels shown; nullptr when none.
    const PixelBlock* texture() const { return _texture.get(); }
    // Different after every change of the pixels, and never the same for two elements: what
    // the renderer tells a new picture by.
    std::uint64_t textureVersion() const { return _version; }

private:
    std::shared_ptr<const PixelBlock> _texture;
    std::uint64_t _version = 0;
};

}  // namespace engine
