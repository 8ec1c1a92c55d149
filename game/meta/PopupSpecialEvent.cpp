/*
 * Opens the event window and has the rewards view set itself up on each opening: the one wired in
 * the scene, or else the singleton.
 */
#include "game/meta/PopupSpecialEvent.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"

REGISTER_COMPONENT(PopupSpecialEvent, PopupBase, EventReward);
REGISTER_UI_ACTION(PopupSpecialEvent, Show);
REGISTER_UI_ACTION(PopupSpecialEvent, Hide);

void PopupSpecialEvent::Show() {
    if (PopupBase) PopupBase->Show();
    if (EventReward) {
        EventReward->Init();
    } else {
        UI_EventRewards::Instance().Init();
    }
}

void PopupSpecialEvent::Hide() {
    if (PopupBase) PopupBase->Hide();
}
