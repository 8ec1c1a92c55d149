/*
 * Shows the stored gold; UpdateGold hands the change to GameModels before the label is rewritten
 * from the profile.
 */
#include "game/hud/UI_Gold.h"

#include <string>

#include "engine/core/Reflection.h"
#include "game/save/GameModels.h"

REGISTER_COMPONENT(UI_Gold, TxtGold);

void UI_Gold::Start() {
    WriteText();
}

void UI_Gold::UpdateGold(int val) {
    GameModels::SetGold(val);
    WriteText();
}

void UI_Gold::WriteText() {
    if (TxtGold) TxtGold->SetText(std::to_string(GameModels::GetData().Gold));
}
