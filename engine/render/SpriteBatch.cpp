/*
 * Queues textured quads given in pixels and draws them with OpenGL in batches. Quad appends four
 * vertices on the CPU, and Flush uploads and draws what has piled up; a change of texture, clip or
 * depth test flushes first, which keeps the quads in order. Begin sets the screen size the shader
 * divides by and empties the queue, so it comes before a frame's first quad. End comes after the
 * last one, or the pending quads are lost at the next Begin. Construction and drawing both need a
 * current GL context.
 */
#include "engine/render/SpriteBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::gl {
namespace {

// Maps pixels to clip space and turns y over: on an 800 by 600 screen, pixel (400, 150) becomes
// (0, 0.5). With w fixed at 1, z goes through unchanged as device depth.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, aPosition.z, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Clamps before narrowing, since a channel above 1 would wrap around in a byte. Rounds to nearest,
// so 0.5 gives 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

}  // namespace

SpriteBatch::SpriteBatch()
    : _program("ui", kVertex, kFragment),
      _vao(MakeVertexArray()),
      _vbo(MakeBuffer()),
      _ibo(MakeBuffer()),
      _white(MakeTexture()),
      _sampler(MakeSampler()) {
    glBindVertexArray(_vao.Get());
    glBindBuffer(GL_ARRAY_BUFFER, _vbo.Get());
    // The vertex array remembers this binding, unlike the GL_ARRAY_BUFFER one, so Flush binds just
    // the vertex buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo.Get());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);

    // One opaque white pixel: the shader multiplies it by the vertex colour, so plain rectangles
    // use the same program as textured quads.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, _white.Get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glBindTexture(GL_TEXTURE_2D, 0);

    // UI images never tile: clamping keeps the opposite edge from bleeding in.
    glSamplerParameteri(_sampler.Get(), GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(_sampler.Get(), GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A bound sampler overrides the texture's own filtering. GL_LINEAR needs no mipmaps, so
    // textures uploaded without them draw too.
    glSamplerParameteri(_sampler.Get(), GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(_sampler.Get(), GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    _program.Use();
    glUniform1i(_program.Location("uTexture"), 0);
}

void SpriteBatch::Begin(int width, int height) {
    // At least 1, because the shader divides by both.
    _width = std::max(width, 1);
    _height = std::max(height, 1);
    _vertices.clear();
    _texture = 0;
    _clip.reset();
    _depthTest = false;
    _drawCalls = 0;
}

void SpriteBatch::SetClip(const std::optional<glm::ivec4>& clip) {
    if (clip == _clip) return;
    // Quads already queued belong to the old clip, so they are drawn before it is replaced.
    Flush();
    _clip = clip;
}

void SpriteBatch::SetDepthTest(bool on) {
    if (on == _depthTest) return;
    Flush();
    _depthTest = on;
}

void SpriteBatch::Quad(const glm::vec2 (&corners)[4], glm::vec2 uv0, glm::vec2 uv1, const Color& color,
                       GLuint texture) {
    const glm::vec2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
    Quad(corners, uvs, color, texture);
}

void SpriteBatch::Quad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const Color& color, GLuint texture) {
    const glm::vec3 flat[4] = {{corners[0], 0.f}, {corners[1], 0.f}, {corners[2], 0.f}, {corners[3], 0.f}};
    Quad(flat, uvs, color, texture);
}

void SpriteBatch::Quad(const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4], const Color& color, GLuint texture) {
    if (color.a <= 0.f) return;
    if (texture == 0) texture = _white.Get();
    // A batch has one texture. With nothing queued the texture is simply replaced, at no draw
    // call.
    if (texture != _texture && !_vertices.empty()) Flush();
    _texture = texture;
    const std::uint8_t r = ToByte(color.r), g = ToByte(color.g), b = ToByte(color.b), a = ToByte(color.a);
    for (int i = 0; i < 4; ++i)
        _vertices.push_back({corners[i].x, corners[i].y, corners[i].z, uvs[i].x, uvs[i].y, r, g, b, a});
}

void SpriteBatch::End() {
    Flush();
    _clip.reset();
    _depthTest = false;
}

void SpriteBatch::Flush() {
    if (_vertices.empty()) return;
    const std::size_t quads = _vertices.size() / 4;
    glBindVertexArray(_vao.Get());
    if (quads > _indexCapacity) {
        // The index pattern never changes: grow it, never rewrite it per flush.
        _indexCapacity = std::max<std::size_t>(quads, _indexCapacity * 2);
        std::vector<std::uint32_t> indices;
        indices.reserve(_indexCapacity * 6);
        for (std::uint32_t q = 0; q < _indexCapacity; ++q) {
            const std::uint32_t b = q * 4;
            // Quad 1 owns vertices 4 to 7 and gets triangles 4, 5, 6 and 4, 6, 7. A quad that
            // repeats its last corner therefore loses its second triangle.
            indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, _vbo.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                 GL_STREAM_DRAW);

    _program.Use();
    glUniform2f(_program.Location("uScreen"), static_cast<float>(_width), static_cast<float>(_height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glBindSampler(0, _sampler.Get());
    // In a window 600 high, a clip at y 100 with height 50 starts at GL row 450. Sizes are held at
    // 0 or more, as GL rejects negative ones.
    if (_clip) {
        glEnable(GL_SCISSOR_TEST);
        // GL counts rows from the bottom.
        glScissor(_clip->x, _height - _clip->y - _clip->w, std::max(_clip->z, 0), std::max(_clip->w, 0));
    }
    if (_depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    if (_depthTest) {
        glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
    }
    if (_clip) glDisable(GL_SCISSOR_TEST);
    glBindSampler(0, 0);
    glBindVertexArray(0);
    ++_drawCalls;
    _vertices.clear();
}

}  // namespace engine::gl
