#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Reflection.h"

namespace Pellan {

// The hidden (`From`) and shown (`To`) local scale or local position of a popup's panel.
struct TweenStats {
    glm::vec3 From{0.f};
    glm::vec3 To{1.f};
};

}  // namespace Pellan

ZORV_RECORD(Pellan::TweenStats, From, To);
