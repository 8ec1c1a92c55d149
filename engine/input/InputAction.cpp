/*
 * Computes an action's value from its bindings each time it is asked, through Input, and stores no
 * input state. The factories fill only the fields their binding kind uses. The kind of each
 * binding decides which reads it takes part in: key composites and mouse movement feed
 * ReadValue2D, single keys feed the three button reads. The action's own type is not consulted
 * here.
 */
#include "engine/input/InputAction.h"

#include <glm/geometric.hpp>

#include "engine/input/Input.h"

namespace engine {

InputBinding InputBinding::Button(KeyCode key) {
    InputBinding b;
    b.kind = Kind::Key;
    b.key = key;
    return b;
}

InputBinding InputBinding::Keys2D(KeyCode up, KeyCode down, KeyCode left, KeyCode right) {
    InputBinding b;
    b.kind = Kind::Composite2D;
    b.up = up;
    b.down = down;
    b.left = left;
    b.right = right;
    return b;
}

InputBinding InputBinding::Mouse(float scale) {
    InputBinding b;
    b.kind = Kind::MouseDelta;
    b.scale = scale;
    return b;
}

InputAction::InputAction(std::string name, InputActionType type, std::vector<InputBinding> bindings)
    : _name(std::move(name)), _type(type), _bindings(std::move(bindings)) {}

glm::vec2 InputAction::ReadValue2D() const {
    // Summed apart from the mouse so that the length limit below applies to keys alone.
    glm::vec2 keys(0.f);
    glm::vec2 mouse(0.f);
    for (const InputBinding& b : _bindings) {
        switch (b.kind) {
            case InputBinding::Kind::Composite2D:
                // Opposite keys held together cancel to 0.
                keys.x += (Input::GetKey(b.right) ? 1.f : 0.f) - (Input::GetKey(b.left) ? 1.f : 0.f);
                keys.y += (Input::GetKey(b.up) ? 1.f : 0.f) - (Input::GetKey(b.down) ? 1.f : 0.f);
                break;
            case InputBinding::Kind::MouseDelta: {
                const glm::vec2 d = Input::mouseDelta();
                // the screen's y runs down; look up is positive
                mouse += glm::vec2(d.x, -d.y) * b.scale;
                break;
            }
            case InputBinding::Kind::Key:
                break;
        }
    }
    // W and Up together are still one step forward
    keys = glm::clamp(keys, glm::vec2(-1.f), glm::vec2(1.f));
    const float len = glm::length(keys);
    // W and D give (1, 1) with length about 1.41, scaled to about (0.71, 0.71). Shorter values
    // stay as they are, which also avoids dividing by zero when no key is held.
    if (len > 1.f) keys /= len;
    return keys + mouse;
}

bool InputAction::IsPressed() const {
    for (const InputBinding& b : _bindings)
        if (b.kind == InputBinding::Kind::Key && Input::GetKey(b.key)) return true;
    return false;
}

// A second bound key going down counts as a new press even while the first is still held.
bool InputAction::WasPressedThisFrame() const {
    for (const InputBinding& b : _bindings)
        if (b.kind == InputBinding::Kind::Key && Input::GetKeyDown(b.key)) return true;
    return false;
}

bool InputAction::WasReleasedThisFrame() const {
    bool released = false;
    for (const InputBinding& b : _bindings) {
        if (b.kind != InputBinding::Kind::Key) continue;
        // One key still held vetoes the release, whatever its place in the list. With two keys
        // bound, letting go of one gives false, and letting go of the second later gives true.
        if (Input::GetKey(b.key)) return false;
        released = released || Input::GetKeyUp(b.key);
    }
    return released;
}

}  // namespace engine
