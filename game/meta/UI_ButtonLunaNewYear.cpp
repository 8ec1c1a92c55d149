/*
 * Forwards a tap to the special event's popup and checks nothing about the event beforehand.
 */
#include "game/meta/UI_ButtonLunaNewYear.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/meta/PopupSpecialEvent.h"

REGISTER_COMPONENT(UI_ButtonLunaNewYear);
REGISTER_UI_ACTION(UI_ButtonLunaNewYear, OnClick);

void UI_ButtonLunaNewYear::OnClick() {
    PopupSpecialEvent::Instance().Show();
}
