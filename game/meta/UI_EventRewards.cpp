/*
 * Turns watched videos into event prizes through one counter kept in SpecialEventModels. OnClick
 * asks for a video, OnReward raises the counter and hands out what it has reached, and Init
 * redraws bar, ticks and button from the saved data.
 */
#include "game/meta/UI_EventRewards.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsRewardID.h"
#include "game/meta/PopupReward.h"
#include "game/save/SkinModels.h"
#include "game/save/SpecialEventModels.h"

REGISTER_COMPONENT(UI_EventRewards, Bar, ButtonReward, Slots);
REGISTER_UI_ACTION(UI_EventRewards, OnClick);

void UI_EventRewards::Show() {
    Init();
}

void UI_EventRewards::Init() {
    const int counter = SpecialEventModels::GetData().NumberWatchAds;
    // The cast keeps the fraction: 4 videos give 0.4, where whole numbers would give 0. Past 10
    // the bar stays at 1.
    const float ratio = std::clamp(static_cast<float>(counter) / BarFull, 0.f, 1.f);
    if (Bar) Bar->SetLocalScale({ratio, 1.f, 1.f});
    for (const auto& slot : Slots) {
        if (!slot) continue;
        if (SpecialEventModels::IsClaim(slot->Id)) {
            slot->ShowTick();
        } else {
            slot->HideTick();
        }
    }
    if (ButtonReward && SpecialEventModels::IsEndClaimReward()) ButtonReward->SetActive(false);
}

void UI_EventRewards::OnClick() {
    engine::Ref<UI_EventRewards> self(this);
    AdsManager::Instance().ShowRewardVideo(AdsRewardID::ClaimSpecialEventReward, [self](int id) {
        if (self) self->OnReward(id);
    });
}

void UI_EventRewards::OnReward(int id) {
    // Once every prize is given the counter stops: nothing is left to count toward.
    if (id != AdsRewardID::ClaimSpecialEventReward || SpecialEventModels::IsEndClaimReward()) return;
    SpecialEventModels::UpdateNumberWatchAds();
    const int counter = SpecialEventModels::GetData().NumberWatchAds;
    for (const auto& slot : Slots) {
        if (!slot || SpecialEventModels::IsClaim(slot->Id)) continue;
        const SpecialEventConfig* row = SpecialEventModels::GetEventConfig(slot->Id);
        // The match is exact: a prize that needs 5 videos is given by the call that finds the
        // counter at 5, not at 4 or 6.
        if (row == nullptr || row->NumberWatchAds != counter) continue;
        SpecialEventModels::Claim(slot->Id);
        SkinModels::Buy(row->DataId);
        PopupReward::Instance().Show({RewardShowClass{GameEnum::ItemType::Skin, row->DataId}});
    }
    // Comes after the claims, so the new ticks show and the button goes once the last prize is
    // given.
    Init();
}
