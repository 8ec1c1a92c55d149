/*
 * Shows the progress of one event and gives its skin once. The event's row decides the path: one
 * that asks for plays is claimed by button, while one that asks only for videos is settled as the
 * videos are counted. Both paths compare IsClaim before and after the model call to learn whether
 * this very call gave the prize, and both refresh the event button at the end.
 */
#include "game/meta/PopupRewardEvent.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsRewardID.h"
#include "game/meta/MetaText.h"
#include "game/meta/PopupReward.h"
#include "game/meta/UI_ButtonEventReward.h"
#include "game/save/SkinModels.h"

REGISTER_COMPONENT(PopupRewardEvent, PopupBase, RewardId, PanelRequire, ButtonClaim, ButtonWatchAds, TxtNumberPlay,
                   TxtNumberWatchAds, TxtTitle);
REGISTER_UI_ACTION(PopupRewardEvent, OnClickClaim);
REGISTER_UI_ACTION(PopupRewardEvent, OnClickWatchAds);
REGISTER_UI_ACTION(PopupRewardEvent, Hide);

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

std::string Progress(int count, int required) {
    return std::to_string(count) + "/" + std::to_string(required);
}
}  // namespace

void PopupRewardEvent::Show() {
    if (PopupBase) PopupBase->Show();
    Init();
}

void PopupRewardEvent::Init() {
    // Everything goes off first, so an event with no row or no requirement shows none of the
    // three.
    SetShown(PanelRequire, false);
    SetShown(ButtonClaim, false);
    SetShown(ButtonWatchAds, false);
    // There may be no record yet; a null owner counts as zero progress below.
    const EventOwner* owner = EventModels::GetOwner(RewardId);
    _c = EventModels::GetEventConfig(RewardId);
    if (_c == nullptr) return;

    // No plays asked for means a video event; with no videos asked for either, there is nothing to
    // offer.
    if (_c->NumberPlay <= 0) {
        if (_c->NumberWatchAds <= 0) return;
        SetShown(ButtonWatchAds, true);
        if (TxtTitle) TxtTitle->SetText("FREE CHRISTMAS HAT");
        if (owner != nullptr && owner->NumberWatchAds >= _c->NumberWatchAds) return;
        if (TxtNumberWatchAds)
            TxtNumberWatchAds->SetText("WATCH " + Progress(owner ? owner->NumberWatchAds : 0, _c->NumberWatchAds));
        return;
    }
    // The "[d]" marker is replaced in the label's own text, so a later Init finds no marker and
    // leaves the title as it is.
    if (TxtTitle)
        TxtTitle->SetText(
            MetaText::ReplaceAll(TxtTitle->text, "[d]", "<color=green>" + std::to_string(_c->NumberPlay) + "</color>"));
    // Reaching the number is enough: with 5 required, 4 plays show "4/5" and the fifth brings the
    // claim button.
    if (owner != nullptr && owner->NumberPlay >= _c->NumberPlay) {
        SetShown(ButtonClaim, true);
        return;
    }
    SetShown(PanelRequire, true);
    if (TxtNumberPlay) TxtNumberPlay->SetText(Progress(owner ? owner->NumberPlay : 0, _c->NumberPlay));
}

void PopupRewardEvent::OnClickClaim() {
    const EventConfig* row = EventModels::GetEventConfig(RewardId);
    // Given once: a claim of an event claimed before, or whose requirement is not met, gives nothing.
    const bool wasClaimed = EventModels::IsClaim(RewardId);
    EventModels::Claim(RewardId);
    // Unclaimed before and claimed now means that this press succeeded.
    if (row != nullptr && !wasClaimed && EventModels::IsClaim(RewardId)) {
        PopupReward::Instance().Show({RewardShowClass{GameEnum::ItemType::Skin, row->DataId}});
        // The popup only presents the prize; this call is what hands over the skin.
        if (row->ItemType == GameEnum::ItemType::Skin) SkinModels::Buy(row->DataId);
    }
    if (PopupBase) PopupBase->Exit();
    if (UI_ButtonEventReward::HasInstance()) UI_ButtonEventReward::Instance().Init();
}

void PopupRewardEvent::OnClickWatchAds() {
    engine::Ref<PopupRewardEvent> self(this);
    AdsManager::Instance().ShowRewardVideo(AdsRewardID::FreeEvent, [self](int id) {
        if (self) self->OnReward(id);
    });
}

void PopupRewardEvent::OnReward(int id) {
    // A reward for another placement, or one arriving after the popup closed, is not counted.
    if (id != AdsRewardID::FreeEvent || !PopupBase || !PopupBase->IsShow) return;
    // Read before the count goes up, since the update below may itself complete the claim.
    const bool wasClaimed = EventModels::IsClaim(RewardId);
    EventModels::UpdateNumberWatchAds();
    const EventConfig* row = EventModels::GetEventConfig(RewardId);
    // The reward shows when this video gave the skin, not again for one given before.
    if (row != nullptr && !wasClaimed && EventModels::IsClaim(RewardId) && SkinModels::IsBuy(row->DataId)) {
        PopupReward::Instance().Show({RewardShowClass{GameEnum::ItemType::Skin, row->DataId}});
        PopupBase->Exit();
    } else {
        // The requirement is not met yet, or the skin was given before, so the popup stays open
        // and redraws its count.
        Init();
    }
    if (UI_ButtonEventReward::HasInstance()) UI_ButtonEventReward::Instance().Init();
}

void PopupRewardEvent::Hide() {
    if (PopupBase) PopupBase->Hide();
}
