/*
 * Keeps actions in a list and finds them by a linear search on their exact name. Add replaces a
 * match in place, so names stay unique and an action keeps its position. The by-name reads look
 * the action up on each call and pass the question on to it, so rebinding takes effect at the next
 * read.
 */
#include "engine/input/InputMap.h"

#include <algorithm>

namespace engine {

InputMap InputMap::Default() {
    InputMap map;
    // Both key sets are bindings of one action, so they are summed and limited together.
    map.Add(InputAction(
        std::string(Movement), InputActionType::Value2D,
        {InputBinding::Keys2D(KeyCode::W, KeyCode::S, KeyCode::A, KeyCode::D),
         InputBinding::Keys2D(KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow)}));
    map.Add(InputAction(std::string(MouseLook), InputActionType::Value2D, {InputBinding::Mouse(DefaultMouseScale)}));
    map.Add(InputAction(std::string(Jump), InputActionType::Button, {InputBinding::Button(KeyCode::Space)}));
    return map;
}

// The returned reference, like a pointer from Find, lasts only until the list changes: a later Add
// may reallocate it, and Remove shifts the actions behind the removed one.
InputAction& InputMap::Add(InputAction action) {
    if (InputAction* existing = Find(action.name())) {
        *existing = std::move(action);
        return *existing;
    }
    _actions.push_back(std::move(action));
    return _actions.back();
}

bool InputMap::Remove(std::string_view name) {
    // True only if an action was actually removed.
    return std::erase_if(_actions, [name](const InputAction& a) { return a.name() == name; }) > 0;
}

const InputAction* InputMap::Find(std::string_view name) const {
    for (const InputAction& a : _actions)
        if (a.name() == name) return &a;
    return nullptr;
}

InputAction* InputMap::Find(std::string_view name) {
    for (InputAction& a : _actions)
        if (a.name() == name) return &a;
    return nullptr;
}

glm::vec2 InputMap::ReadValue2D(std::string_view name) const {
    const InputAction* a = Find(name);
    return a ? a->ReadValue2D() : glm::vec2(0.f);
}

bool InputMap::IsPressed(std::string_view name) const {
    const InputAction* a = Find(name);
    return a && a->IsPressed();
}

bool InputMap::WasPressedThisFrame(std::string_view name) const {
    const InputAction* a = Find(name);
    return a && a->WasPressedThisFrame();
}

}  // namespace engine
