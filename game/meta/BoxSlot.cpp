/*
 * Draws one box from its catalogue row and the saved ownership, then passes taps on to the owning
 * tab. Until Config has set Tab, a tap does nothing.
 */
#include "game/meta/BoxSlot.h"

#include <string>

#include "engine/core/Reflection.h"
#include "game/meta/TabContent_Box.h"

REGISTER_COMPONENT(BoxSlot, Frame, BoxIcon, IconLock, IconEquip, Atlas, CurrentFrameSprite, ClickFrameSprite);

void BoxSlot::Config(const ::BoxConfig& config, TabContent_Box& tab) {
    BoxConfig = config;
    Tab.Reset(&tab);
    // Both marks go off first, so a slot configured again keeps nothing of its old state.
    if (IconLock) IconLock->SetActive(false);
    if (IconEquip) IconEquip->SetActive(false);
    if (BoxIcon) BoxIcon->sprite = Atlas.GetSprite("box_" + std::to_string(config.Id));
    if (!BoxModels::IsBuy(config.Id)) {
        if (IconLock) IconLock->SetActive(true);
    } else if (BoxModels::GetData().EquipId == config.Id) {
        if (IconEquip) IconEquip->SetActive(true);
    }
}

void BoxSlot::Click() {
    if (Frame) Frame->sprite = ClickFrameSprite;
}

void BoxSlot::UnClick() {
    if (Frame) Frame->sprite = CurrentFrameSprite;
}

void BoxSlot::OnPointerClick(const engine::PointerEventData&) {
    if (!Tab) return;
    // The tab clears the frames before Click() sets this one; the other order would wipe it.
    Tab->UnClickAllSlots();
    Tab->Click(*this);
    Click();
}
