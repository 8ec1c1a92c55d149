#include "engine/input/TouchManager.h"

#include "engine/core/Reflection.h"
#include "engine/input/Joystick.h"

REGISTER_COMPONENT(engine::TouchManager, controls, joystick);

namespace engine {

void TouchManager::SetEnableTouch(bool status) {
    _enableTouch = status;
    // a finger held on the joystick while the controls go away must not keep steering
    if (!status && joystick) joystick->Release();
    for (const Ref<GameObject>& control : controls)
        if (control) control->SetActive(status);
}

}  // namespace engine
