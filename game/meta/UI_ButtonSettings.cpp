/*
 * Ignores taps until a routine begun in Start has waited out TouchDelay; the flag it sets is not
 * cleared again, so later taps all open the popup.
 */
#include "game/meta/UI_ButtonSettings.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/meta/PopupSettings.h"

REGISTER_COMPONENT(UI_ButtonSettings);
REGISTER_UI_ACTION(UI_ButtonSettings, OnClick);

void UI_ButtonSettings::Start() {
    StartRoutine(AllowTouchLater());
}

engine::Routine UI_ButtonSettings::AllowTouchLater() {
    co_await engine::WaitForSeconds(TouchDelay);
    _isCanTouch = true;
}

void UI_ButtonSettings::OnClick() {
    if (_isCanTouch) PopupSettings::Instance().Show();
}
