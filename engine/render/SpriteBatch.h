#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Reflection.h"
#include "engine/render/GlHandle.h"
#include "engine/render/ShaderProgram.h"

namespace engine::gl {

// Collects screen-space quads (pixels, y down from the top-left) and draws them in as few
// calls as the texture changes allow, in the order given, blended over what is there.
// Single-channel textures (glyph atlases) are set up to read as white with coverage alpha.
// Quads may carry a depth per corner (OpenGL's normalised device depth, -1 near to 1 far):
// while depth testing is on they are hidden where the scene already drawn is nearer, and
// they never write depth themselves, so quads of one plane never hide one another.
class SpriteBatch {
public:
    SpriteBatch();

    void Begin(int width, int height);
    // Corners top-left, top-right, bottom-right, bottom-left; uv0 is the texture coordinate
    // at the top-left corner and uv1 at the bottom-right.
    void Quad(const glm::vec2 (&corners)[4], glm::vec2 uv0, glm::vec2 uv1, const Color& color, GLuint texture);
    // Any four corners with their own texture coordinates (a fan piece repeats its last corner).
    void Quad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const Color& color, GLuint texture);
    // Corners with their depth in z.
    void Quad(const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4], const Color& color, GLuint texture);
    void End();
    // Clips what follows to a screen rectangle (x, y from the top-left, width, height in
    // pixels), or not at all.
    void SetClip(const std::optional<glm::ivec4>& clip);
    // Tests what follows against the depth buffer of the frame (off after Begin).
    void SetDepthTest(bool on);

    GLuint WhiteTexture() const { return _white.Get(); }
    int DrawCalls() const { return _drawCalls; }

private:
    struct Vertex {
        float x, y, z, u, v;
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
    bool _depthTest = false;
    int _width = 1, _height = 1;
    int _drawCalls = 0;
    std::size_t _indexCapacity = 0;
};

}  // namespace engine::gl
