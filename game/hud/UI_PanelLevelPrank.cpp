/*
 * Writes the current zone's level to a label once at start, adding 1: a level id of 3 reads "LEVEL
 * 4".
 */
#include "game/hud/UI_PanelLevelPrank.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/save/ZoneModels.h"

REGISTER_COMPONENT(UI_PanelLevelPrank, TxtLevel);

void UI_PanelLevelPrank::Start() {
    const int zone = ZoneModels::GetData().CurrentZoneId;
    if (TxtLevel) TxtLevel->SetText("LEVEL " + std::to_string(ZoneModels::GetLevelId(zone) + 1));
}
