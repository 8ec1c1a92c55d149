/*
 * Shows one map's lock, price and tally from the save, and turns a tap into either a scene change
 * or an unlock offer. Init only reads the save, so it can be repeated whenever diamonds or maps
 * change; MenuScene::RefreshMap does so through the Slot interface.
 */
#include "game/meta/MapSlot.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "game/foundation/Constants.h"
#include "game/foundation/GameContext.h"
#include "game/foundation/QK_SoundUtils.h"
#include "game/meta/PopupUnLockMap.h"
#include "game/save/GameModels.h"

REGISTER_COMPONENT(MapSlot, Id, DiamondRequire, Title, PanelLock, TxtTitle, TxtWin, TxtLose, TxtDiamond);

void MapSlot::Start() {
    // The free map is unlocked before Init reads the lock state, or it would be drawn as locked.
    if (DiamondRequire == 0) GameModels::UnlockMap(Id);
    Init();
}

void MapSlot::Init() {
    if (PanelLock) PanelLock->SetActive(true);
    if (TxtTitle) TxtTitle->SetText(Title);
    int win = 0, lose = 0;
    if (!GameModels::IsUnlockMap(Id)) {
        // Diamonds held against the price: 120 held for a map of 300 reads "120/300".
        if (TxtDiamond)
            TxtDiamond->SetText(std::to_string(GameModels::GetData().Diamond) + "/" + std::to_string(DiamondRequire));
    } else {
        if (PanelLock) PanelLock->SetActive(false);
        if (const MapOwner* owner = GameModels::GetOwner(Id)) {
            win = owner->Win;
            lose = owner->Lose;
        }
    }
    if (TxtWin) TxtWin->SetText("WIN: " + std::to_string(win));
    if (TxtLose) TxtLose->SetText("LOSE: " + std::to_string(lose));
}

void MapSlot::OnPointerClick(const engine::PointerEventData&) {
    OnClick();
}

void MapSlot::OnClick() {
    Pellan::QK_SoundUtils::ClickButtonLow();
    if (GameModels::IsUnlockMap(Id)) {
        // Set before the load, because the loading scene goes on to the game scene without
        // choosing a map.
        GameContext::MapId = Id;
        engine::SceneManager::LoadScene(std::string(Constants::LoadingScene));
        return;
    }
    PopupUnLockMap::Instance().Show(DiamondRequire, Id);
}
