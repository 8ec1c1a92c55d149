/*
 * Forwards each read to the InputSystem of the current engine and keeps no state of its own. The
 * system is looked up on every call, so reads follow a change of engine, and a first read can
 * install the shared system.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {

bool Input::GetKey(KeyCode key) {
    return InputSystem::Current().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return InputSystem::Current().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return InputSystem::Current().GetKeyUp(key);
}
bool Input::GetMouseButton(MouseButton button) {
    return InputSystem::Current().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(MouseButton button) {
    return InputSystem::Current().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(MouseButton button) {
    return InputSystem::Current().GetMouseButtonUp(button);
}
glm::vec2 Input::mousePosition() {
    return InputSystem::Current().mousePosition();
}
glm::vec2 Input::mouseDelta() {
    return InputSystem::Current().mouseDelta();
}
// Builds the full touch list to count it, so fingers that ended this frame are included.
int Input::touchCount() {
    return static_cast<int>(InputSystem::Current().touches().size());
}
std::vector<Touch> Input::touches() {
    return InputSystem::Current().touches();
}

}  // namespace engine
