/*
 * Gives each GL object name a single owner, so that textures, buffers and the like are freed when
 * their handle goes out of scope. The small delete functions bring GL's differing calls to the one
 * signature the template takes, and the Make functions generate a name and hand it straight to a
 * handle. Handles can be moved but not copied, since two owners would delete the same name twice.
 * Deletion calls GL, so a handle that holds a name must be reset or destroyed while its context is
 * current.
 */
#pragma once

// OpenGL for the renderer's own sources only: GLVND exports every core entry point, so the
// prototypes are enough and no loader is needed. Never include this from a public header.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

#include <utility>

namespace engine::gl {

// Owns one GL object name and deletes it with `Delete` (which takes the name).
template <void (*Delete)(GLuint)>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint id) : _id(id) {}
    ~GlHandle() { Reset(); }
    GlHandle(GlHandle&& other) noexcept : _id(std::exchange(other._id, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        // Without this test, self-assignment would delete the name and leave the handle empty.
        if (this != &other) {
            Reset();
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    GLuint Get() const { return _id; }
    explicit operator bool() const { return _id != 0; }
    // Takes ownership of `id` after deleting the name held before; with no argument it just
    // empties the handle. Zero is GL's "no object", so an empty handle makes no GL call.
    void Reset(GLuint id = 0) {
        if (_id) Delete(_id);
        _id = id;
    }

private:
    GLuint _id = 0;
};

inline void DeleteBuffer(GLuint id) {
    glDeleteBuffers(1, &id);
}
inline void DeleteVertexArray(GLuint id) {
    glDeleteVertexArrays(1, &id);
}
inline void DeleteTexture(GLuint id) {
    glDeleteTextures(1, &id);
}
inline void DeleteFramebuffer(GLuint id) {
    glDeleteFramebuffers(1, &id);
}
inline void DeleteRenderbuffer(GLuint id) {
    glDeleteRenderbuffers(1, &id);
}
inline void DeleteProgram(GLuint id) {
    glDeleteProgram(id);
}
inline void DeleteSampler(GLuint id) {
    glDeleteSamplers(1, &id);
}

using Buffer = GlHandle<&DeleteBuffer>;
using VertexArray = GlHandle<&DeleteVertexArray>;
using Texture = GlHandle<&DeleteTexture>;
using Framebuffer = GlHandle<&DeleteFramebuffer>;
using Renderbuffer = GlHandle<&DeleteRenderbuffer>;
using Program = GlHandle<&DeleteProgram>;
using Sampler = GlHandle<&DeleteSampler>;

// Generating only reserves the name; the buffer itself comes into being when it is first bound.
inline Buffer MakeBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return Buffer(id);
}
inline VertexArray MakeVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return VertexArray(id);
}
inline Texture MakeTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return Texture(id);
}
inline Sampler MakeSampler() {
    GLuint id = 0;
    glGenSamplers(1, &id);
    return Sampler(id);
}
inline Framebuffer MakeFramebuffer() {
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    return Framebuffer(id);
}
inline Renderbuffer MakeRenderbuffer() {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    return Renderbuffer(id);
}

}  // namespace engine::gl
