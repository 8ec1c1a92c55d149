/*
 * Shows the zone popup and configures its slots anew on each opening, so that progress made since
 * the last one appears. The maps button leaves it through Exit before PopupMap opens.
 */
#include "game/meta/PopupZone.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/meta/PopupMap.h"

REGISTER_COMPONENT(PopupZone, PopupBase, Slots);
REGISTER_UI_ACTION(PopupZone, Show);
REGISTER_UI_ACTION(PopupZone, Hide);
REGISTER_UI_ACTION(PopupZone, OnClickMaps);

void PopupZone::Show() {
    if (PopupBase) PopupBase->Show();
    for (const auto& slot : Slots)
        if (slot) slot->Config();
}

void PopupZone::Hide() {
    if (PopupBase) PopupBase->Hide();
}

void PopupZone::OnClickMaps() {
    if (PopupBase) PopupBase->Exit();
    PopupMap::Instance().Show();
}
