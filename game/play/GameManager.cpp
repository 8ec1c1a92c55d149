/*
 * Starts the game scene and later switches it from menu to play. Awake either wipes the store for
 * a test start or loads the current zone's level prefab; Play then swaps the two interfaces and
 * shows the controls. ShowList is shared by Play and VisibleControl, while PopupShowHideList is
 * switched separately.
 */
#include "game/play/GameManager.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Joystick.h"
#include "engine/input/TouchManager.h"
#include "engine/store/SettingsStore.h"
#include "game/ads/GameAnalytic.h"
#include "game/foundation/GameContext.h"
#include "game/foundation/PrefapUtils.h"
#include "game/foundation/SoundUtils.h"
#include "game/hud/UI_Hud.h"
#include "game/play/Boxes.h"
#include "game/play/P_Controller.h"
#include "game/save/ZoneModels.h"
#include "game/save/ZorvSave.h"

REGISTER_COMPONENT(GameManager, IsTest, MapId, Menu, TouchHand, GamePlay, ShowList, PopupShowHideList, Touch, JoyStick);

namespace {
constexpr int kTargetFrameRate = 60;

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool status) {
    for (const auto& object : objects) {
        if (object) object->SetActive(status);
    }
}
}  // namespace

void GameManager::Awake() {
    SingletonGame<GameManager>::Awake();
    // Every play of a level gets its own streams: a retry is not the last play again, and one
    // seed still replays the same plays.
    engine::Random::BeginRun();
    if (IsTest) {
        // The wipe comes first, so the config load and Init after it start from an empty store.
        engine::Prefs::DeleteAll();
        ZorvSave::LoadZorvConfig();
        ZorvSave::Init();
        GameContext::MapId = MapId;
        Pellan::SoundUtils::MusicGame();
    } else {
        ZorvSave::SetFirstPlay();
        UI_Hud::Instance().ShowCost(true);
        LoadLevel();
    }
    // Applies to both the test start and the normal one.
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
}

std::string GameManager::LevelPath(int zone, int level) {
    return std::string(LevelFolder) + "Level_" + std::to_string(zone) + "_" + std::to_string(level);
}

void GameManager::LoadLevel() {
    // Zone and level are looked up on each call, so a later call follows whatever is current by
    // then.
    const int zone = ZoneModels::GetData().CurrentZoneId;
    const int level = ZoneModels::GetLevelId(zone);
    Pellan::PrefapUtils::LoadPrefab(LevelPath(zone, level), true, nullptr);
    // Reports the same two ids that formed the resource path.
    GameAnalytic::Play(zone, level);
}

void GameManager::Play() {
    if (Menu) Menu->SetActive(false);
    if (GamePlay) GamePlay->SetActive(true);
    UI_Hud::Instance().ShowCost(false);
    SetAllActive(ShowList, true);
    // The controller or its box set may be absent; play then begins without a look being chosen.
    if (P_Controller::HasInstance()) {
        if (Boxes* boxes = P_Controller::Instance().Box.Get()) boxes->Config();
    }
}

// Passes one status to touch input and to ShowList, so the two stay in step.
void GameManager::VisibleControl(bool status) {
    if (Touch) Touch->SetEnableTouch(status);
    SetAllActive(ShowList, status);
}

void GameManager::VisibleUiWhenPopupShow(bool status) {
    SetAllActive(PopupShowHideList, status);
}
