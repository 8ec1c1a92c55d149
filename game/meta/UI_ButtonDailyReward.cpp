/*
 * Runs the static day check before showing the popup, so the popup opens on the checked state.
 */
#include "game/meta/UI_ButtonDailyReward.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/meta/PopupDailyReward.h"

REGISTER_COMPONENT(UI_ButtonDailyReward);
REGISTER_UI_ACTION(UI_ButtonDailyReward, OnClick);

void UI_ButtonDailyReward::OnClick() {
    PopupDailyReward::CheckDay();
    PopupDailyReward::Instance().Show();
}
