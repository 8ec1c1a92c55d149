/*
 * Shows one milestone prize of the wheel and pays it on a click. Config looks the reward up by Id
 * and leaves the slot in one of three states: waiting, pulsing once enough spins are made, or
 * ticked when claimed. OnClick checks the spins and the claim again, then calls Config to redraw
 * the slot as claimed.
 */
#include "game/meta/SpinPrizeSlot.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIActions.h"
#include "game/hud/UI_Diamond.h"
#include "game/hud/UI_Gold.h"
#include "game/meta/MetaGrant.h"
#include "game/save/SkinModels.h"

REGISTER_COMPONENT(SpinPrizeSlot, Id, Icon, TxtNumberSpin, TxtValue, TickIcon, UiAtlas, SkinAtlas, BoxAtlas);
REGISTER_UI_ACTION(SpinPrizeSlot, OnClick);

using GameEnum::ItemType;

void SpinPrizeSlot::Config() {
    WheelReward = WheelModels::GetRewardById(Id);
    if (!WheelReward) return;
    const ::WheelReward& r = *WheelReward;
    if (TickIcon) TickIcon->SetActive(false);
    switch (r.Type) {
        case ItemType::Diamond:
        case ItemType::Gold:
            if (Icon) Icon->sprite = UiAtlas.GetSprite(r.Type == ItemType::Diamond ? "diamond_icon" : "gold_icon");
            if (TxtValue) TxtValue->SetText(std::to_string(r.Data));
            break;
        case ItemType::Skin:
            if (Icon) Icon->sprite = SkinAtlas.GetSprite("s_" + std::to_string(r.Data));
            break;
        case ItemType::Box:
            break;
    }
    if (TxtNumberSpin) TxtNumberSpin->SetText(std::to_string(r.NumberSpin));

    // A milestone skin the player already has counts as claimed.
    if (r.Type == ItemType::Skin && SkinModels::IsBuy(r.Data)) {
        // Marking it here keeps a skin that was got elsewhere from being offered for a click that
        // would give nothing new.
        WheelModels::ClaimWheelReward(r.Id);
        ShowClaimed();
        return;
    }
    if (!WheelModels::IsClaimWheelReward(r.Id)) {
        // At a milestone of 10, nine spins leave the slot still and the tenth lets the pulse
        // start. _isTween keeps later Config calls from laying a second endless tween over the
        // first.
        if (WheelModels::GetData().NumberWheel >= r.NumberSpin && !_isTween) {
            _pulse = engine::Tweens::Scale(transform(), PulseScale, PulseSeconds)
                         .SetEase(engine::Ease::Linear)
                         .SetLoops(-1, engine::LoopType::Yoyo);
            _isTween = true;
        }
        return;
    }
    ShowClaimed();
}

void SpinPrizeSlot::ShowClaimed() {
    if (TxtNumberSpin) TxtNumberSpin->gameObject().SetActive(false);
    if (TickIcon) TickIcon->SetActive(true);
}

void SpinPrizeSlot::OnClick() {
    const ::WheelReward* r = WheelModels::GetRewardById(Id);
    if (!r || WheelModels::GetData().NumberWheel < r->NumberSpin || WheelModels::IsClaimWheelReward(r->Id)) return;
    // Claimed before anything is paid, so a second click is turned away by the check above.
    WheelModels::ClaimWheelReward(r->Id);
    switch (r->Type) {
        case ItemType::Diamond:
            if (UI_Diamond::HasInstance()) UI_Diamond::Instance().UpdateDiamond(r->Data);
            MetaGrant::Show({{ItemType::Diamond, r->Data}});
            break;
        case ItemType::Gold:
            if (UI_Gold::HasInstance()) UI_Gold::Instance().UpdateGold(r->Data);
            MetaGrant::Show({{ItemType::Gold, r->Data}});
            break;
        case ItemType::Skin:
            SkinModels::Buy(r->Data);
            MetaGrant::Show({{ItemType::Skin, r->Data}});
            break;
        case ItemType::Box:
            break;
    }
    _pulse.Kill(true);
    _isTween = false;
    // The pulse may have stopped between two sizes, so the scale is put back by hand.
    transform().SetLocalScale({1.f, 1.f, 1.f});
    Config();
}
