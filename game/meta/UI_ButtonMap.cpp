/*
 * Opens the zone popup or a short-lived tooltip, depending on zone 0's level, which is read afresh
 * at each tap; the notify mark is set once, in Start.
 */
#include "game/meta/UI_ButtonMap.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/meta/PopupZone.h"
#include "game/save/ZoneModels.h"

REGISTER_COMPONENT(UI_ButtonMap, Tooltip, Notify, TxtTooltip);
REGISTER_UI_ACTION(UI_ButtonMap, OnClick);

namespace {
constexpr const char* kHideTooltip = "HideTooltipLater";

bool ZonesOpen() {
    return ZoneModels::GetLevelId(0) >= ZoneModels::LevelUnlockMap;
}
}  // namespace

void UI_ButtonMap::Start() {
    // The unlock level is an index counted from 0, so an index of 4 would be shown as level 5.
    if (TxtTooltip) TxtTooltip->SetText("Unlock at level " + std::to_string(ZoneModels::LevelUnlockMap + 1));
    if (Notify) Notify->SetActive(ZonesOpen());
}

void UI_ButtonMap::OnEnable() {
    if (Tooltip) Tooltip->SetActive(false);
}

void UI_ButtonMap::OnClick() {
    if (ZonesOpen()) {
        PopupZone::Instance().Show();
        return;
    }
    if (Tooltip) Tooltip->SetActive(true);
    // Restarts the wait: a second tap 1.5 s after the first keeps the tooltip until 3.5 s, not 2
    // s.
    StopRoutine(kHideTooltip);
    StartRoutine(kHideTooltip, HideTooltipLater());
}

engine::Routine UI_ButtonMap::HideTooltipLater() {
    co_await engine::WaitForSeconds(TooltipTime);
    if (Tooltip) Tooltip->SetActive(false);
}
