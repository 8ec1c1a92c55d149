/*
 * Fetches a picture over the web and turns its bytes into RGBA pixels. Download runs as a routine:
 * it sends the request, waits until it is done, hands the reply to Decode and then calls the
 * callback. Decode checks in order of cost, first the byte count, then the header's size, then the
 * full decoding, and writes to the texture only after all of them pass.
 */
#include "game/foundation/DownloadTextureCustom.h"

#include <stb_image.h>

#include <climits>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestSystem.h"

namespace ZorvGame {
namespace {

// Lets unique_ptr release the pixels through stb_image's own function, on every way out of Decode.
struct StbiDeleter {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

}  // namespace

bool DownloadTextureCustom::Decode(std::string_view bytes, TexturePixels& texture, std::string& error) {
    // stb_image takes the length as an int, so a larger count could not be passed on unchanged.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "no image (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // The header alone first: a small file may claim a picture too large to allocate.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        error = std::string("no image: ") + stbi_failure_reason();
        return false;
    }
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) {
        error = "image of " + std::to_string(width) + "x" + std::to_string(height) + " is over " +
                std::to_string(MAX_SIDE) + "x" + std::to_string(MAX_SIDE);
        return false;
    }
    // The final 4 asks for four channels whatever the file holds; `channels` only reports the
    // file's own number.
    std::unique_ptr<stbi_uc, StbiDeleter> pixels(stbi_load_from_memory(data, length, &width, &height, &channels, 4));
    if (!pixels) {
        error = std::string("image could not be decoded: ") + stbi_failure_reason();
        return false;
    }
    texture.width = width;
    texture.height = height;
    // The cast comes first so that the product is computed in size_t. At the largest size allowed
    // it is 4096 * 4096 * 4 = 67108864 bytes.
    texture.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 4);
    return true;
}

engine::Routine DownloadTextureCustom::Download(std::string url, TextureCallback callback) {
    // Stays in place through every failure below, since Decode leaves the texture alone when it
    // returns false.
    TexturePixels texture = TexturePixels::Placeholder();
    engine::net::WebRequestLimits limits;
    limits.maxReplyBytes = MAX_BYTES;
    auto request = engine::net::WebRequest::Get(url, limits);
    // Created before the wait, so it is destroyed with the routine's frame when the routine is
    // stopped halfway.
    const engine::net::AbortOnExit abort(request);
    engine::net::WebRequestSystem::SendWithCurrent(request);
    // A named wait: GCC 12 destroys the captures of a lambda that is a temporary inside a
    // co_await expression twice.
    engine::WaitUntil finished([request] { return request->done(); });
    co_await finished;
    std::string error = request->error();
    // A failed request skips the decoding and keeps its own error for the log.
    if (error.empty()) Decode(request->text(), texture, error);
    if (!error.empty()) engine::Log::Debug("DownloadTextureCustom: " + url + ": " + error);
    if (callback) callback(texture);
}

}  // namespace ZorvGame
