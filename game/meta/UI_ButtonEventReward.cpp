/*
 * Shows the event's progress as "count/required", or hides the panel when the row is missing, the
 * prize is claimed or the event is not active.
 */
#include "game/meta/UI_ButtonEventReward.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/meta/PopupRewardEvent.h"
#include "game/save/EventModels.h"

REGISTER_COMPONENT(UI_ButtonEventReward, Id, Panel, TxtNumberPlay);
REGISTER_UI_ACTION(UI_ButtonEventReward, OnClick);

void UI_ButtonEventReward::Start() {
    Init();
}

void UI_ButtonEventReward::Init() {
    const EventConfig* row = EventModels::GetEventConfig(Id);
    if (row == nullptr || EventModels::IsClaim(Id) || !EventModels::IsActive()) {
        if (Panel) Panel->SetActive(false);
        return;
    }
    if (Panel) Panel->SetActive(true);
    // A row without a play target is counted in videos: NumberPlay 0 and NumberWatchAds 5, with 2
    // watched, read "2/5". Without an owner record the count is 0.
    const bool byAds = row->NumberPlay <= 0;
    const int required = byAds ? row->NumberWatchAds : row->NumberPlay;
    const EventOwner* owner = EventModels::GetOwner(Id);
    const int count = owner == nullptr ? 0 : (byAds ? owner->NumberWatchAds : owner->NumberPlay);
    if (TxtNumberPlay) TxtNumberPlay->SetText(std::to_string(count) + "/" + std::to_string(required));
}

void UI_ButtonEventReward::OnClick() {
    PopupRewardEvent::Instance().Show();
}
