/*
 * Writes the stored diamond balance to a label at start and after each UpdateDiamond, which
 * changes the profile first so that the label reads the new value.
 */
#include "game/hud/UI_Diamond.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "game/foundation/Constants.h"
#include "game/save/GameModels.h"

REGISTER_COMPONENT(UI_Diamond, TxtDiamond);

void UI_Diamond::Start() {
    WriteText();
}

void UI_Diamond::UpdateDiamond(int val) {
    GameModels::SetDiamond(val);
    WriteText();
    // Invoked last, so listeners find the balance already changed.
    if (engine::SceneManager::ActiveSceneName() == Constants::MenuScene) RefreshMapCallback.Invoke();
}

void UI_Diamond::WriteText() {
    if (TxtDiamond) TxtDiamond->SetText(std::to_string(GameModels::GetData().Diamond));
}
