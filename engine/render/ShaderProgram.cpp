/*
 * Builds a GL program from vertex and fragment source. The constructor either finishes with a
 * linked program or throws std::runtime_error carrying the given name and the driver's log.
 * Location then serves uniform lookups from a map filled on first use. Construction and first
 * lookups need a current GL context.
 */
#include "engine/render/ShaderProgram.h"

#include <stdexcept>
#include <vector>

namespace engine::gl {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // At least one zeroed byte is kept, so a reported length of 0 still yields a valid empty
    // string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

GLuint Compile(std::string_view name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log belongs to the shader object, so it is copied before the delete.
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader " + std::string(name) +
                                 (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                                 " does not compile: " + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The vertex shader is a plain handle with no owner, so it must be released here when the
        // fragment stage throws.
        glDeleteShader(vs);
        throw;
    }
    _program.Reset(glCreateProgram());
    glAttachShader(_program.Get(), vs);
    glAttachShader(_program.Get(), fs);
    glLinkProgram(_program.Get());
    // GL keeps a deleted shader alive while it is attached; detaching first lets the deletes below
    // free both, and the linked program no longer needs them.
    glDetachShader(_program.Get(), vs);
    glDetachShader(_program.Get(), fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program.Get(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE)
        throw std::runtime_error("shader " + std::string(name) + " does not link: " + InfoLog(_program.Get(), true));
}

GLint ShaderProgram::Location(const char* uniform) {
    auto it = _locations.find(uniform);
    if (it != _locations.end()) return it->second;
    const GLint location = glGetUniformLocation(_program.Get(), uniform);
    // A result of -1, for a name that is not an active uniform, is stored too, so it is not
    // queried again.
    _locations.emplace(uniform, location);
    return location;
}

}  // namespace engine::gl
