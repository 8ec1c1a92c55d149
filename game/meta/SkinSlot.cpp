/*
 * Shows one skin of the shop and passes its clicks to the tab. Config must run first, as it sets
 * the tab; a skin not owned gets the lock, the equipped one its mark, and an owned but unequipped
 * one neither.
 */
#include "game/meta/SkinSlot.h"

#include <string>

#include "engine/core/Reflection.h"
#include "game/meta/TabContent_Skin.h"

REGISTER_COMPONENT(SkinSlot, Frame, SkinIcon, IconLock, IconEquip, Atlas, CurrentFrameSprite, ClickFrameSprite);

void SkinSlot::Config(const ::SkinConfig& config, TabContent_Skin& tab) {
    SkinConfig = config;
    Tab.Reset(&tab);
    if (IconLock) IconLock->SetActive(false);
    if (IconEquip) IconEquip->SetActive(false);
    if (SkinIcon) SkinIcon->sprite = Atlas.GetSprite("s_" + std::to_string(config.Id));
    if (!SkinModels::IsBuy(config.Id)) {
        if (IconLock) IconLock->SetActive(true);
    } else if (SkinModels::GetData().EquipId == config.Id) {
        if (IconEquip) IconEquip->SetActive(true);
    }
}

void SkinSlot::Click() {
    if (Frame) Frame->sprite = ClickFrameSprite;
}

void SkinSlot::UnClick() {
    if (Frame) Frame->sprite = CurrentFrameSprite;
}

void SkinSlot::OnPointerClick(const engine::PointerEventData&) {
    if (!Tab) return;
    Tab->UnClickAllSlots();
    Tab->Click(*this);
    // Comes last, so that the tab's unclicking does not undo this frame.
    Click();
}
