#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Clips the elements below it (a scroll view's viewport) to its rectangle, for drawing
// and for pointer events.
class RectMask2D : public Component {
public:
    // Whether a canvas point survives every enabled mask on `go` and above it.
    static bool PassesMasks(const GameObject& go, const glm::vec2& canvasPoint);
};

}  // namespace engine
