#include "engine/input/TouchManager.h"

#include "engine/core/Reflection.h"
#include "engine/input/Joystick.h"
#include "engine/input/TouchLookArea.h"

REGISTER_COMPONENT(engine::TouchManager, controls, joystick, lookArea, useJoystick, useLookArea);

namespace engine {

void TouchManager::Awake() {
    // Only hiding: a control the scene starts hidden stays so until the switch turns on.
    for (const Ref<GameObject>& control : controls)
        if (control && !IsUsed(*control)) control->SetActive(false);
    if (!useJoystick && joystick) joystick->Release();
}

bool TouchManager::IsUsed(const GameObject& control) const {
    if (joystick && &joystick->gameObject() == &control) return useJoystick;
    if (lookArea && &lookArea->gameObject() == &control) return useLookArea;
    return true;
}

void TouchManager::SetEnableTouch(bool status) {
    _enableTouch = status;
    // a finger held on the joystick while the controls go away must not keep steering
    if ((!status || !useJoystick) && joystick) joystick->Release();
    for (const Ref<GameObject>& control : controls)
        if (control) control->SetActive(status && IsUsed(*control));
}

void TouchManager::SetControlsUsed(bool joystickUsed, bool lookAreaUsed) {
    useJoystick = joystickUsed;
    useLookArea = lookAreaUsed;
    if (!useJoystick && joystick) joystick->Release();
    if (joystick) joystick->gameObject().SetActive(_enableTouch && useJoystick);
    if (lookArea) lookArea->gameObject().SetActive(_enableTouch && useLookArea);
}

}  // namespace engine
