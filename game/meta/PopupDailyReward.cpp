/*
 * Opens the day's reward and lays the catalogue rows out over the slots. The day check runs at
 * Start, apart from Show, so a new day opens even if the popup stays closed. Init is also called
 * by a slot after a claim, to redraw them all.
 */
#include "game/meta/PopupDailyReward.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/foundation/Constants.h"
#include "game/foundation/TimerUtils.h"
#include "game/play/GameManager.h"
#include "game/save/DailyRewardModels.h"

REGISTER_COMPONENT(PopupDailyReward, PopupBase, Slots);
REGISTER_UI_ACTION(PopupDailyReward, Show);
REGISTER_UI_ACTION(PopupDailyReward, Hide);

void PopupDailyReward::CheckDay() {
    Pellan::TimerUtils::DailyGift(Constants::DailyRewardKey, [](const std::string& key) {
        if (key == Constants::DailyRewardKey) DailyRewardModels::NextDay();
    });
}

void PopupDailyReward::Start() {
    CheckDay();
}

void PopupDailyReward::Show() {
    if (PopupBase) PopupBase->Show();
    if (GameManager::HasInstance()) GameManager::Instance().VisibleUiWhenPopupShow(false);
    Init();
}

void PopupDailyReward::Init() {
    const std::vector<DailyRewardConfig>& rows = DailyRewardModels::DataList();
    // Stops at the shorter of the two lists, so surplus rows or surplus slots are left alone.
    for (std::size_t i = 0; i < rows.size() && i < Slots.size(); ++i)
        if (Slots[i]) Slots[i]->Config(rows[i]);
}

void PopupDailyReward::Hide() {
    if (GameManager::HasInstance()) GameManager::Instance().VisibleUiWhenPopupShow(true);
    if (PopupBase) PopupBase->Hide();
}
