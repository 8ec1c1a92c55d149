#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/GlHandle.h"

namespace engine::gl {

// A linked vertex + fragment program with cached uniform locations. Our shaders ship with
// the engine, so a compile or link failure is a contract break: it throws
// std::runtime_error with the driver's log.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);

    void Use() const { glUseProgram(_program.Get()); }
    GLuint Id() const { return _program.Get(); }
    // -1 for a uniform the compiler dropped (GL ignores writes to -1).
    GLint Location(const char* uniform);

private:
    Program _program;
    std::unordered_map<std::string, GLint> _locations;
};

}  // namespace engine::gl
