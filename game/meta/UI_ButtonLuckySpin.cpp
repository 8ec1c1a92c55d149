/*
 * A tap goes straight to the wheel popup; the button keeps no state of its own.
 */
#include "game/meta/UI_ButtonLuckySpin.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/meta/PopupSpin.h"

REGISTER_COMPONENT(UI_ButtonLuckySpin);
REGISTER_UI_ACTION(UI_ButtonLuckySpin, OnClick);

void UI_ButtonLuckySpin::OnClick() {
    PopupSpin::Instance().Show();
}
