#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class Joystick;

// The switch of the on-screen controls: while touch is off the controls' objects are
// hidden and the joystick is let go (its axes read zero).
class TouchManager : public Component {
public:
    // The objects of the controls (joystick, look area, buttons) that the switch shows and hides.
    std::vector<Ref<GameObject>> controls;
    // Let go when touch goes off.
    Ref<Joystick> joystick;

    bool IsEnableTouch() const { return _enableTouch; }
    void SetEnableTouch(bool status);

private:
    bool _enableTouch = true;
};

}  // namespace engine
