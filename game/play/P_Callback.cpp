#include "game/play/P_Callback.h"

#include "engine/character/ThirdPersonCharacter.h"
#include "engine/core/Reflection.h"
#include "game/play/GameManager.h"
#include "game/play/P_Controller.h"
#include "game/popups/PopupLose.h"

REGISTER_COMPONENT(P_Callback);

namespace {

// Asking for the manager where the scene has none would create one, and a new manager loads
// a level.
void VisibleControl(bool status) {
    if (GameManager::HasInstance()) GameManager::Instance().VisibleControl(status);
}

}  // namespace

void P_Callback::Start() {
    if (_subscribed) return;
    _subscribed = true;
    PlayerDeathCallback.Add(Token(), [this] { OnDeath(); });
    PlayerRebornCallback.Add(Token(), [this] { OnReborn(); });
}

void P_Callback::OnDeath() {
    VisibleControl(false);
    P_Controller::Instance().StopMovement(true);
    StopRoutine("SettleLater");
    StopRoutine("LoseLater");
    StartRoutine("LoseLater", LoseLater());
}

void P_Callback::OnReborn() {
    VisibleControl(true);
    P_Controller::Instance().StopMovement(false);
    // reborn already: the lose popup of that death must not open any more
    StopRoutine("LoseLater");
    StopRoutine("SettleLater");
    StartRoutine("SettleLater", SettleLater());
}

engine::Routine P_Callback::LoseLater() {
    co_await engine::WaitForSeconds(LosePopupDelay);
    if (PopupLose::HasInstance()) PopupLose::Instance().Show();
    LosePopupCallback.Invoke();
}

engine::Routine P_Callback::SettleLater() {
    co_await engine::WaitForSeconds(RebornSettleDelay);
    RebornSettledCallback.Invoke();
}
