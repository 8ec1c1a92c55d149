/*
 * Restarts the level by loading the game scene again, and keeps a stored mark that the button has
 * appeared.
 */
#include "game/popups/UI_ButtonRestartLevel.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UIActions.h"
#include "game/ads/AdsManager.h"
#include "game/foundation/Constants.h"
#include "game/play/LevelPrank.h"

REGISTER_COMPONENT(UI_ButtonRestartLevel);
REGISTER_UI_ACTION(UI_ButtonRestartLevel, OnClick);

void UI_ButtonRestartLevel::Start() {
    // Writes only while the stored value reads 0, so later starts leave the store alone.
    if (engine::Prefs::GetInt(RestartLevelHandKey) == 0) engine::Prefs::SetInt(RestartLevelHandKey, 1);
}

void UI_ButtonRestartLevel::OnClick() {
    LevelPrank::ResetJoystick();
    AdsManager::Instance().ShowInter();
    engine::SceneManager::LoadScene(std::string(Constants::GameScene));
}
