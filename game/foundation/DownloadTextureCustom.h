#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "game/foundation/TexturePixels.h"

namespace ZorvGame {

// Downloads an image into a texture.
class DownloadTextureCustom {
public:
    // Larger images are refused before they are decoded: their header is read first.
    static constexpr int MAX_SIDE = 4096;
    // A longer reply is aborted while it comes.
    static constexpr std::size_t MAX_BYTES = std::size_t{16} << 20;

    using TextureCallback = std::function<void(const TexturePixels&)>;

    // A routine for the caller to start (on the component that wants the picture): it makes a
    // 4 x 4 placeholder texture, downloads `url`, decodes the image into the texture, which
    // takes the image's size, and calls `callback` with it. When the download or the decoding
    // fails the callback gets the placeholder. Stopping the routine aborts the download.
    static engine::Routine Download(std::string url, TextureCallback callback);

    // Decodes an image file (PNG, JPEG, ...) into `texture`. Returns false, leaving `texture` as
    // it was and the reason in `error`, for bytes that are no image or one over MAX_SIDE.
    static bool Decode(std::string_view bytes, TexturePixels& texture, std::string& error);
};

}  // namespace ZorvGame
