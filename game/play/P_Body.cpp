/*
 * Swaps the player between two looks by switching three objects on or off, and sets the matching
 * walking speed through the controller in the same step. A change to a known form ends by playing
 * the effects. Hiding them again is left to a delayed routine.
 */
#include "game/play/P_Body.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Reflection.h"
#include "game/play/P_Controller.h"

REGISTER_COMPONENT(P_Body, Body, CardBoard, CardBoardInBody, EffectCardboardList);

namespace {
void SetObjectActive(const engine::Ref<engine::GameObject>& object, bool status) {
    if (object) object->SetActive(status);
}
}  // namespace

void P_Body::ChangeBody(GameEnum::BodyType type) {
    switch (type) {
        case GameEnum::BodyType::CardBoard:
            SetObjectActive(Body, false);
            SetObjectActive(CardBoard, true);
            SetObjectActive(CardBoardInBody, false);
            P_Controller::Instance().CardBoardSpeed();
            _isChangeBody = true;
            break;
        case GameEnum::BodyType::Body:
            SetObjectActive(Body, true);
            SetObjectActive(CardBoard, false);
            SetObjectActive(CardBoardInBody, true);
            P_Controller::Instance().ResetToCurrentSpeed();
            _isChangeBody = false;
            break;
        default:
            return;
    }
    PlayEffect();
}

void P_Body::PlayEffect() {
    for (const auto& effect : EffectCardboardList) {
        if (!effect) continue;
        effect->gameObject().SetActive(true);
        effect->Play(true);
    }
    // A change within 1.5 s of the last one drops the pending hide; the earlier timer would
    // otherwise switch off the effects just restarted.
    StopRoutine("HideEffects");
    StartRoutine("HideEffects", HideEffects());
}

engine::Routine P_Body::HideEffects() {
    co_await engine::WaitForSeconds(EffectTime);
    for (const auto& effect : EffectCardboardList)
        if (effect) effect->gameObject().SetActive(false);
}
