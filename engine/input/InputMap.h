#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputAction.h"

namespace engine {

// Named actions over the raw input. The default map holds "Movement" (W A S D and the
// arrows), "Mouse Look" (the mouse movement) and "Jump" (Space).
class InputMap {
public:
    static constexpr std::string_view Movement = "Movement";
    static constexpr std::string_view MouseLook = "Mouse Look";
    static constexpr std::string_view Jump = "Jump";
    // Pixels of mouse movement to look units (degrees of the follow camera).
    static constexpr float DefaultMouseScale = 0.15f;

    static InputMap Default();

    // Replaces an action of the same name.
    InputAction& Add(InputAction action);
    bool Remove(std::string_view name);
    // nullptr when the map has no such action.
    const InputAction* Find(std::string_view name) const;
    InputAction* Find(std::string_view name);
    const std::vector<InputAction>& actions() const { return _actions; }

    // (0, 0) / false when the action is missing.
    glm::vec2 ReadValue2D(std::string_view name) const;
    bool IsPressed(std::string_view name) const;
    bool WasPressedThisFrame(std::string_view name) const;

private:
    std::vector<InputAction> _actions;
};

}  // namespace engine
