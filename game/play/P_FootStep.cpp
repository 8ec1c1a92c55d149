/*
 * Plays the step sound from two sources: the character's landing and jump callbacks, added in
 * Start, and FootStep, which checks the speed first.
 */
#include "game/play/P_FootStep.h"

#include <glm/geometric.hpp>

#include "engine/character/CharacterMovement.h"
#include "engine/character/ThirdPersonCharacter.h"
#include "engine/core/Reflection.h"
#include "game/foundation/SoundUtils.h"
#include "game/play/P_Controller.h"

REGISTER_COMPONENT(P_FootStep);

void P_FootStep::Start() {
    // The flag keeps a repeated Start from adding the callbacks twice; it is set only once a
    // character was found.
    if (_subscribed) return;
    engine::ThirdPersonCharacter* character = P_Controller::Instance().Character.Get();
    if (!character) return;
    _subscribed = true;
    character->LandedCallback.Add(Token(), [] { Pellan::SoundUtils::FootStep(); });
    character->JumpedCallback.Add(Token(), [] { Pellan::SoundUtils::FootStep(); });
}

void P_FootStep::FootStep() {
    const engine::CharacterMovement* movement = P_Controller::Instance().CharacterMovement.Get();
    if (movement && glm::length(movement->velocity()) > MinStepSpeed) Pellan::SoundUtils::FootStep();
}
