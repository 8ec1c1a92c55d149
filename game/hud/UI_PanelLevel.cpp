/*
 * Writes a map's progress to its label once, at start.
 */
#include "game/hud/UI_PanelLevel.h"

#include <string>

#include "engine/core/Reflection.h"
#include "game/save/LevelModels.h"

REGISTER_COMPONENT(UI_PanelLevel, Id, TxtLevel);

void UI_PanelLevel::Start() {
    const std::string total = std::to_string(LevelModels::GetMapLevel(Id).size());
    const LevelOwner* owner = LevelModels::GetOwner(Id);
    // PlayId counts from 0, so 4 shows as level 5; a map without an owner record shows level 1.
    const int level = owner ? owner->PlayId + 1 : 1;
    if (TxtLevel) TxtLevel->SetText("LV " + std::to_string(level) + "/" + total);
}
