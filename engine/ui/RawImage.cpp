/*
 * Swaps the pixel block of an element and stamps each change with a new version; a refused block
 * leaves both as they were.
 */
#include "engine/ui/RawImage.h"

#include <atomic>

namespace engine {

REGISTER_DERIVED_COMPONENT(engine::RawImage, engine::Graphic);

namespace {
// One counter serves all elements. It starts at 1, leaving 0 to an element that never had pixels.
std::uint64_t NextVersion() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}
}  // namespace

bool RawImage::SetTexture(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width <= 0 || height <= 0) return false;
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) return false;
    _texture = std::make_shared<const PixelBlock>(PixelBlock{width, height, std::move(rgba)});
    _version = NextVersion();
    return true;
}

void RawImage::ClearTexture() {
    if (!_texture) return;
    _texture.reset();
    _version = NextVersion();
}

}  // namespace engine
