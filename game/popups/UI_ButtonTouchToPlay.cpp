/*
 * Reveals the touch hint after a short delay and, on a press, starts play on the camera first and
 * then on the game manager, passing over either one that has no instance.
 */
#include "game/popups/UI_ButtonTouchToPlay.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/play/GameManager.h"
#include "game/play/P_Camera.h"

REGISTER_COMPONENT(UI_ButtonTouchToPlay, Touch);
REGISTER_UI_ACTION(UI_ButtonTouchToPlay, OnClick);

void UI_ButtonTouchToPlay::Start() {
    StartRoutine("ShowTouchLater", ShowTouchLater());
}

engine::Routine UI_ButtonTouchToPlay::ShowTouchLater() {
    co_await engine::WaitForSeconds(TouchDelay);
    if (Touch) Touch->SetActive(true);
}

void UI_ButtonTouchToPlay::OnClick() {
    if (P_Camera::HasInstance()) P_Camera::Instance().Play();
    if (GameManager::HasInstance()) GameManager::Instance().Play();
}
