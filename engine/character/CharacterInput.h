#pragma once

#include <glm/vec2.hpp>

#include "engine/character/ControlScheme.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/InputMap.h"

namespace engine {

class Joystick;
class ThirdPersonCharacter;
class TouchLookArea;

// The input handling of a third-person character, by control scheme:
//  - movement: Keyboard and BlueStack read the map's "Movement"; Mobile reads the joystick,
//    taken as (0, 0) while the character's isStop holds, then raises the character's
//    MovingCallback with x*x + y*y >= 1e-10;
//  - look: Keyboard reads the map's "Mouse Look" ((0, 0) when the map has none); Mobile and
//    BlueStack read the look area, x times lookMultiplier.x and y times lookMultiplier.y;
//  - jump: the map's "Jump" in every scheme.
// Each Update it hands the movement to the character (same object unless set); the follow
// camera reads ReadLook.
class CharacterInput : public Component {
public:
    ControlScheme scheme = ControlScheme::Keyboard;
    Ref<ThirdPersonCharacter> character;
    Ref<Joystick> joystick;
    Ref<TouchLookArea> lookArea;
    glm::vec2 lookMultiplier{1.f, 1.f};
    InputMap map = InputMap::Default();

    void Awake() override;
    void Update() override;

    // This frame's movement input (raises MovingCallback in the Mobile scheme).
    glm::vec2 ReadMovement();
    glm::vec2 ReadLook() const;
};

}  // namespace engine
