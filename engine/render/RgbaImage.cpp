/*
 * Writes the picture to disk as a PNG through stb_image_write, turning each failure into a message
 * and a false return.
 */
#include "engine/render/RgbaImage.h"

#include <stb_image_write.h>

namespace engine {

bool RgbaImage::SavePng(const std::filesystem::path& path, std::string* error) const {
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot save image " + path.string() + ": " + why;
        return false;
    };
    if (Empty() || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return fail("the image is empty");
    }
    std::error_code ec;
    // A bare name such as "shot.png" has no parent and skips this check; passing ec makes a failed
    // lookup count as a missing folder instead of throwing.
    if (path.has_parent_path() && !std::filesystem::is_directory(path.parent_path(), ec)) {
        return fail("the folder does not exist");
    }
    if (stbi_write_png(path.string().c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        return fail("the file could not be written");
    }
    return true;
}

}  // namespace engine
