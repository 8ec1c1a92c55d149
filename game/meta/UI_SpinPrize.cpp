/*
 * Scales the bar by the saved spin count, 7 spins giving 0.7, then has each slot configure itself
 * again.
 */
#include "game/meta/UI_SpinPrize.h"

#include "engine/core/Reflection.h"
#include "game/save/WheelModels.h"

REGISTER_COMPONENT(UI_SpinPrize, Bar, Slots);

void UI_SpinPrize::Refresh() {
    if (Bar) Bar->SetLocalScale({static_cast<float>(WheelModels::GetData().NumberWheel) / SpinsForFullBar, 1.f, 1.f});
    for (const engine::Ref<SpinPrizeSlot>& slot : Slots)
        if (slot) slot->Config();
}
