#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
class Camera;
class Canvas;
class Graphic;
class Image;
class RawImage;
struct UIPlacement;
struct Color;
}  // namespace engine

namespace engine::gl {

// Draws every root canvas of the frame: images as their sprite (a frame of the atlas's
// sheet, content/sprites/<atlas>.png + .json; else the single pictures
// content/sprites/<atlas>/<name>.png or content/sprites/<name>.png) or a plain rectangle of
// their colour, raw images as the pixels handed to them, texts with the UI fonts. World-space
// canvases come first, placed through the camera like the scene and hidden where the scene
// stands nearer (a name behind a wall), grown or shrunk about their pivot into their band of
// screen scale (Canvas::minScreenScale, maxScreenScale); then the screen-space canvases cover
// the frame, in canvas order. Rect masks clip what is under them.
class UiRenderer {
public:
    UiRenderer(SpriteBatch& batch, TextureCache& textures) : _batch(batch), _textures(textures) {}

    void Draw(int width, int height, const Camera* camera);
    // The fonts it draws with, for whatever else writes on the frame.
    FontLibrary& Fonts() { return _fonts; }

private:
    // Canvas point to screen pixel with its depth (z); nullopt behind the camera.
    using Mapping = std::function<std::optional<glm::vec3>(const glm::vec2&)>;
    struct SpritePixels {
        GLuint texture = 0;  // 0: no pixels, a plain rectangle
        glm::vec2 uvMin{0.f}, uvMax{1.f};
        int width = 0, height = 0;
    };
    // A label's runs at the size it is drawn at, in atlas pixels scaled by k to the screen.
    struct Sized {
        std::vector<TextRun> runs;
        TextLayoutOptions options;
        float k = 1.f;
    };

    // The size a best-fit label was found to fit at, and what it was measured by.
    struct Fit {
        std::string text, font;
        int fontSize = 0, minFontSize = 0;
        FontStyle style = FontStyle::Normal;
        bool wrap = false;
        glm::vec2 box{0.f};
        int scaleStep = 0;
        int size = 0;
        bool SameAs(const Fit& other) const;
    };

    void DrawImage(const Image& image, const UIPlacement& placement, const Mapping& toScreen);
    void DrawRawImage(const RawImage& image, const UIPlacement& placement, const Mapping& toScreen);
    void DrawText(const Text& text, const UIPlacement& placement, const Mapping& toScreen);
    std::optional<glm::ivec4> ClipOf(const Canvas& canvas, const Graphic& graphic) const;
    SpritePixels PixelsOf(const Sprite& sprite);
    const FontLibrary::Entry* FontFor(const Text& text, const TextRun& run, float ppu, float k);
    // nullopt when no font can be found.
    std::optional<Sized> Size(const Text& text, const std::vector<TextRun>& runs, const glm::vec2& box, float ppu);

    SpriteBatch& _batch;
    TextureCache& _textures;
    FontLibrary _fonts;
    std::unordered_set<std::string> _reportedSheets;
    std::unordered_map<const Text*, Fit> _fits;
    // The uploaded pixels of the raw images drawn in the last frame, by element.
    struct RawTexture {
        std::uint64_t version = 0;
        Texture texture;
        bool drawn = false;
    };
    std::unordered_map<const RawImage*, RawTexture> _rawTextures;
    int _width = 0, _height = 0;
};

}  // namespace engine::gl
