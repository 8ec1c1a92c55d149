/*
 * Opens the pause popup on a click; the scene must hold a PopupPause.
 */
#include "game/popups/UI_ButtonPause.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/popups/PopupPause.h"

REGISTER_COMPONENT(UI_ButtonPause);
REGISTER_UI_ACTION(UI_ButtonPause, OnClick);

void UI_ButtonPause::OnClick() {
    PopupPause::Instance().Show();
}
