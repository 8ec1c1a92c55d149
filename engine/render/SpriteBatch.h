#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Reflection.h"
#include "engine/render/GlHandle.h"
#include "engine/render/ShaderProgram.h"

namespace engine::gl {

// Collects screen-space quads (pixels, y down from the top-left) and draws them in as few
// calls as the texture changes allow, in the order given, blended over what is there.
// Single-channel textures (glyph atlases) are set up to read as white with coverage alpha.
class SpriteBatch {
public:
    SpriteBatch();

    void Begin(int width, int height);
    // Corners top-left, top-right, bottom-right, bottom-left; uv0 is the texture coordinate
    // at the top-left corner and uv1 at the bottom-right.
    void Quad(const glm::vec2 (&corners)[4], glm::vec2 uv0, glm::vec2 uv1, const Color& color, GLuint texture);
    // Any four corners with their own texture coordinates (a fan piece repeats its last corner).
    void Quad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const Color& color, GLuint texture);
    void End();
    // Clips what follows to a screen rectangle (x, y from the top-left, width, height in
    // pixels), or not at all.
    void SetClip(const std::optional<glm::ivec4>& clip);

    GLuint WhiteTexture() const { return _white.Get(); }
    int DrawCalls() const { return _drawCalls; }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    void Flush();

    ShaderProgram _program;
    VertexArray _vao;
    Buffer _vbo;
    Buffer _ibo;
    Texture _white;
    Sampler _sampler;
    std::vector<Vertex> _vertices;
    GLuint _texture = 0;
    std::optional<glm::ivec4> _clip;
    int _width = 1, _height = 1;
    int _drawCalls = 0;
    std::size_t _indexCapacity = 0;
};

}  // namespace engine::gl
