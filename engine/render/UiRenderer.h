#pragma once

#include <functional>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/TextureCache.h"

namespace engine {
class Camera;
class Canvas;
class Image;
class Text;
struct UIPlacement;
struct Color;
}  // namespace engine

namespace engine::gl {

// Draws every root canvas over the scene, in canvas order, each graphic in its canvas's
// drawing order: images as their sprite (content/sprites/<atlas>/<name>.png, else
// content/sprites/<name>.png) or a plain rectangle of their colour, texts with the UI
// fonts. Screen-space canvases cover the frame; world-space ones are placed through the
// camera (over the scene, never hidden by it). Rect masks clip what is under them.
class UiRenderer {
public:
    UiRenderer(SpriteBatch& batch, TextureCache& textures) : _batch(batch), _textures(textures) {}

    void Draw(int width, int height, const Camera* camera);

private:
    // Canvas point to screen pixel; nullopt behind the camera.
    using Mapping = std::function<std::optional<glm::vec2>(const glm::vec2&)>;

    void DrawImage(const Image& image, const UIPlacement& placement, const Mapping& toScreen);
    void DrawText(const Text& text, const UIPlacement& placement, const Mapping& toScreen);
    std::optional<glm::ivec4> ClipOf(const Canvas& canvas, const Text* text, const Image* image) const;

    SpriteBatch& _batch;
    TextureCache& _textures;
    FontLibrary _fonts;
    int _width = 0, _height = 0;
};

}  // namespace engine::gl
