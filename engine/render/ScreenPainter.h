#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Reflection.h"
#include "engine/ui/Rect.h"

namespace engine {

namespace gl {
class FontLibrary;
class SpriteBatch;
}  // namespace gl

// Paints flat rectangles and plain text straight onto the frame, over the UI: what a host
// shows over the game that belongs to none of its scenes (an advertisement's stand-in).
// Rectangles are in pixels from the frame's top-left corner, y down; text is in the UI fonts
// (DejaVuSans), one style per call. Renderer::SetOverlay hands one over at every frame.
class ScreenPainter {
public:
    ScreenPainter(gl::SpriteBatch& batch, gl::FontLibrary& fonts, int width, int height)
        : _batch(batch), _fonts(fonts), _width(width), _height(height) {}

    int Width() const { return _width; }
    int Height() const { return _height; }

    void Fill(const Rect& rect, const Color& color);
    // The rectangle's edges, `thickness` pixels wide, inside it.
    void Outline(const Rect& rect, float thickness, const Color& color);
    // `text` at `pixelSize` in `box`, broken at '\n' and wrapped at spaces to its width, placed
    // by `alignX` (0 left, 0.5 centred, 1 right) and `alignY` (0 top ... 1 bottom).
    void Label(const std::string& text, const Rect& box, float pixelSize, const Color& color, float alignX = 0.5f,
               float alignY = 0.5f, bool bold = false);
    // The size `text` takes in one line; zero when no font can be had.
    glm::vec2 Measure(const std::string& text, float pixelSize, bool bold = false);

private:
    gl::SpriteBatch& _batch;
    gl::FontLibrary& _fonts;
    int _width, _height;
};

}  // namespace engine
