/*
 * Feeds a character from the input its control scheme selects. Each Update reads movement, passes
 * it on and then asks for a jump if one was pressed this frame; without a character neither is
 * sent. ReadLook changes nothing here and leaves its caller to apply the result.
 */
#include "engine/character/CharacterInput.h"

#include <glm/geometric.hpp>

#include "engine/character/ThirdPersonCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/input/Joystick.h"
#include "engine/input/TouchLookArea.h"
#include "engine/ui/Vec2Record.h"

REGISTER_COMPONENT(engine::CharacterInput, scheme, character, joystick, lookArea, lookMultiplier);

namespace engine {

void CharacterInput::Awake() {
    if (!character) character.Reset(gameObject().GetComponent<ThirdPersonCharacter>());
}

void CharacterInput::Update() {
    ThirdPersonCharacter* c = character.Get();
    const glm::vec2 movement = ReadMovement();
    if (!c) return;
    c->SetMovementInput(movement);
    if (map.WasPressedThisFrame(InputMap::Jump)) c->Jump();
}

glm::vec2 CharacterInput::ReadMovement() {
    if (scheme != ControlScheme::Mobile) return map.ReadValue2D(InputMap::Movement);
    ThirdPersonCharacter* c = character.Get();
    glm::vec2 v = joystick ? joystick->Direction() : glm::vec2(0.f);
    if (c && c->isStop) v = glm::vec2(0.f);
    // Raised on every read, not only on a change. The bound is on the squared length, so a stick
    // counts as moving from a length of 1e-5.
    if (c) c->MovingCallback.Invoke(glm::dot(v, v) >= 1e-10f);
    return v;
}

glm::vec2 CharacterInput::ReadLook() const {
    if (scheme == ControlScheme::Keyboard) return map.ReadValue2D(InputMap::MouseLook);
    if (!lookArea) return glm::vec2(0.f);
    return lookArea->LookAxis() * lookMultiplier;
}

}  // namespace engine
