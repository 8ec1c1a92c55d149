#pragma once

#include <string>

#include "engine/core/Reflection.h"

namespace engine {

// A picture by name inside a sprite atlas; the renderer finds its pixels. An empty name
// is no sprite (an image without one draws a plain rectangle of its colour).
struct Sprite {
    std::string atlas;
    std::string name;

    bool empty() const { return name.empty(); }
    bool operator==(const Sprite&) const = default;
};

}  // namespace engine

ZORV_RECORD(engine::Sprite, atlas, name);
