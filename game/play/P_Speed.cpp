/*
 * ActiveSpeed shows the booster's UI and effect and hands the speed-up to P_Controller; Update
 * afterwards only moves the effect along.
 */
#include "game/play/P_Speed.h"

#include "engine/core/Reflection.h"
#include "game/play/P_Controller.h"

REGISTER_COMPONENT(P_Speed, SpeedUi, SpeedEffect);

void P_Speed::ActiveSpeed() {
    _isSpeed = true;
    if (SpeedUi) SpeedUi->SetActive(true);
    if (SpeedEffect) SpeedEffect->gameObject().SetActive(true);
    P_Controller::Instance().BoosterSpeed();
}

void P_Speed::Update() {
    if (_isSpeed && SpeedEffect) SpeedEffect->SetPosition(transform().position());
}
