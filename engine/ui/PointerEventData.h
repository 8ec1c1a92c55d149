#pragma once

#include <glm/vec2.hpp>

namespace engine {

class GameObject;

// One pointer's event: a mouse (id -1) or a finger (id 0, 1, …). Positions are screen pixels
// from the top-left corner.
struct PointerEventData {
    int pointerId = -1;
    glm::vec2 position{0.f};
    glm::vec2 pressPosition{0.f};
    // movement since the last event of this pointer
    glm::vec2 delta{0.f};
    // wheel or trackpad scroll, for scroll events
    glm::vec2 scrollDelta{0.f};
    bool dragging = false;
    // the object the pointer went down on (its raycast target), if still there
    GameObject* pressed = nullptr;
};

}  // namespace engine
