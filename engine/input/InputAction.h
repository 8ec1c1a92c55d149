#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/KeyCode.h"

namespace engine {

enum class InputActionType { Button, Value2D };

// One source of an action's value.
struct InputBinding {
    enum class Kind {
        Key,          // a button: held while the key is
        Composite2D,  // four keys make a 2D value: up, down, left, right
        MouseDelta,   // the mouse movement of the frame, y up
    };
    Kind kind = Kind::Key;
    KeyCode key = KeyCode::None;
    KeyCode up = KeyCode::None, down = KeyCode::None, left = KeyCode::None, right = KeyCode::None;
    // multiplies the mouse movement (pixels to look units)
    float scale = 1.f;

    static InputBinding Button(KeyCode key);
    static InputBinding Keys2D(KeyCode up, KeyCode down, KeyCode left, KeyCode right);
    static InputBinding Mouse(float scale = 1.f);
};

// A named action of the input map, read from the current frame's input.
class InputAction {
public:
    InputAction(std::string name, InputActionType type, std::vector<InputBinding> bindings = {});

    const std::string& name() const { return _name; }
    InputActionType type() const { return _type; }
    const std::vector<InputBinding>& bindings() const { return _bindings; }
    void AddBinding(const InputBinding& binding) { _bindings.push_back(binding); }

    // Value2D: the sum over the bindings; key composites are clamped to length 1 (a
    // diagonal is as fast as a straight line), the mouse is not clamped.
    glm::vec2 ReadValue2D() const;
    // Button: some binding is held / went down this frame / came up this frame with no other held.
    bool IsPressed() const;
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;

private:
    std::string _name;
    InputActionType _type;
    std::vector<InputBinding> _bindings;
};

}  // namespace engine
