/*
 * Offers a rewarded video for the currency the player lacks and pays it when the video reports
 * back. Show stores the type, OnClick starts the video, and OnReward pays by the stored type, so
 * the amount promised and the amount paid come from the same scene fields.
 */
#include "game/meta/PopupClaimCost.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsRewardID.h"
#include "game/hud/UI_Diamond.h"
#include "game/hud/UI_Gold.h"
#include "game/meta/PopupReward.h"

REGISTER_COMPONENT(PopupClaimCost, PopupBase, DiamondReward, GoldReward, TxtDescription, TxtValue, Icon, UiAtlas);
REGISTER_UI_ACTION(PopupClaimCost, OnClick);
REGISTER_UI_ACTION(PopupClaimCost, Hide);

void PopupClaimCost::Show(GameEnum::ItemType type) {
    if (PopupBase) PopupBase->Show();
    // Kept for OnReward, which gets only the placement id and could not tell gold from diamonds
    // otherwise.
    _itemType = type;
    const bool gold = type == GameEnum::ItemType::Gold;
    const int amount = gold ? GoldReward : DiamondReward;
    if (TxtDescription) TxtDescription->SetText(gold ? "Not enough gold!" : "Not enough diamond!");
    if (Icon) Icon->sprite = UiAtlas.GetSprite(gold ? "gold_icon" : "diamond_icon");
    if (TxtValue) TxtValue->SetText("GET +" + std::to_string(amount));
}

void PopupClaimCost::Hide() {
    if (PopupBase) PopupBase->Hide();
}

void PopupClaimCost::OnClick() {
    // The facade outlives the scene: its handler must not reach a popup a scene load destroyed.
    engine::Ref<PopupClaimCost> self(this);
    AdsManager::Instance().ShowRewardVideo(AdsRewardID::ClaimCost, [self](int id) {
        if (self) self->OnReward(id);
    });
}

void PopupClaimCost::OnReward(int id) {
    // Another placement's reward, or a second one after this popup closed, pays nothing.
    if (id != AdsRewardID::ClaimCost || !PopupBase || !PopupBase->IsShow) return;
    const bool gold = _itemType == GameEnum::ItemType::Gold;
    const int amount = gold ? GoldReward : DiamondReward;
    if (gold) {
        UI_Gold::Instance().UpdateGold(amount);
    } else {
        UI_Diamond::Instance().UpdateDiamond(amount);
    }
    PopupReward::Instance().Show(
        {RewardShowClass{gold ? GameEnum::ItemType::Gold : GameEnum::ItemType::Diamond, amount}});
    // Raised after the payment, so that listeners redraw with the new balance.
    ClaimCallback.Invoke();
    // Closing comes last and ends the offer: once IsShow is off, the check at the top turns
    // further rewards away.
    Hide();
}
