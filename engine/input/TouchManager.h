#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class Joystick;
class TouchLookArea;

// The switch of the on-screen controls: while touch is off the controls' objects are
// hidden and the joystick is let go (its axes read zero). A control the control scheme
// does not play with (`useJoystick`, `useLookArea`: keyboard play uses neither, a desktop
// emulator only the look area) stays hidden whatever the switch says, from the first frame
// its manager is active on.
class TouchManager : public Component {
public:
    // The objects of the controls (joystick, look area, buttons) that the switch shows and hides.
    std::vector<Ref<GameObject>> controls;
    // Let go when touch goes off.
    Ref<Joystick> joystick;
    Ref<TouchLookArea> lookArea;
    bool useJoystick = true;
    bool useLookArea = true;

    void Awake() override;

    bool IsEnableTouch() const { return _enableTouch; }
    void SetEnableTouch(bool status);
    // For a scheme chosen while playing: shows or hides the two controls at once.
    void SetControlsUsed(bool joystickUsed, bool lookAreaUsed);
    // Whether `control` is one the scheme plays with (every control but an unused joystick
    // or look area).
    bool IsUsed(const GameObject& control) const;

private:
    bool _enableTouch = true;
};

}  // namespace engine
