/*
 * Offers one map at one price. Show must come first, as it keeps the price and map id that
 * OnClickYes then acts on. Yes unlocks the map, takes the price and has the menu refresh its maps,
 * or leads to the offer of diamonds.
 */
#include "game/meta/PopupUnLockMap.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/hud/UI_Diamond.h"
#include "game/meta/MenuScene.h"
#include "game/meta/PopupClaimCost.h"
#include "game/save/GameModels.h"

REGISTER_COMPONENT(PopupUnLockMap, PopupBase, TxtValue);
REGISTER_UI_ACTION(PopupUnLockMap, OnClickYes);
REGISTER_UI_ACTION(PopupUnLockMap, OnClickNo);
REGISTER_UI_ACTION(PopupUnLockMap, Hide);

void PopupUnLockMap::Show(int value, int mapId) {
    if (PopupBase) PopupBase->Show();
    _value = value;
    _mapId = mapId;
    if (TxtValue) TxtValue->SetText(std::to_string(value));
}

void PopupUnLockMap::Hide() {
    if (PopupBase) PopupBase->Hide();
}

void PopupUnLockMap::OnClickYes() {
    // A second tap while the window closes, or on a map bought meanwhile, costs nothing.
    if (!PopupBase || !PopupBase->IsShow) return;
    if (GameModels::IsUnlockMap(_mapId)) {
        Hide();
        return;
    }
    if (GameModels::IsEnoughDiamond(_value)) {
        GameModels::UnlockMap(_mapId);
        // The price is passed as a negative change: for a map at 30 diamonds this is -30.
        UI_Diamond::Instance().UpdateDiamond(-_value);
        if (MenuScene::HasInstance()) MenuScene::Instance().RefreshMap();
        Hide();
    } else {
        Hide();
        PopupClaimCost::Instance().Show(GameEnum::ItemType::Diamond);
    }
}

void PopupUnLockMap::OnClickNo() {
    Hide();
}
