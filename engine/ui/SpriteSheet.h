#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where the sprites of one atlas sit in its picture. An atlas "UiAtlas" is the image
// content/sprites/UiAtlas.png with the description content/sprites/UiAtlas.json:
//   {"width": W, "height": H, "sprites": {"gold": {"x": 4, "y": 4, "w": 96, "h": 96}, ...}}
// in pixels of the picture, from its top-left corner (tools/make-sprites writes both).
class SpriteSheet {
public:
    struct Frame {
        int x = 0, y = 0, width = 0, height = 0;
    };

    int Width() const { return _width; }
    int Height() const { return _height; }
    // nullptr when the atlas has no sprite of that name.
    const Frame* Find(std::string_view sprite) const;
    std::size_t Count() const { return _frames.size(); }

    // A description's text; nothing, with `error` saying what is wrong, when it is not one
    // (not JSON, a size or a rectangle missing, a rectangle outside the picture).
    static std::optional<SpriteSheet> Parse(std::string_view json, std::string* error = nullptr);

    // The sheet of `atlas` in the content folder, read once. nullptr when the atlas has no
    // description (its sprites may then be single pictures) or a broken one, which one
    // error line names.
    static const SpriteSheet* Of(const std::string& atlas);
    // Forgets what Of read (a test that changes the content folder).
    static void ClearCache();

private:
    int _width = 0, _height = 0;
    std::map<std::string, Frame, std::less<>> _frames;
};

}  // namespace engine
