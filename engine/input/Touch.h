#pragma once

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen, in screen pixels from the top-left corner.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.f};
    // movement since the previous frame
    glm::vec2 deltaPosition{0.f};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
