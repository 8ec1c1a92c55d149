#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A pool or template name that does not exist, or an instance handed to a pool it does
// not come from. The game relies on its pool names being right, so this is thrown rather
// than reported: the spawn or despawn that asked is abandoned and nothing changes.
class PoolError : public std::runtime_error {
public:
    explicit PoolError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
