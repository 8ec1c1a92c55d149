/*
 * Switches the tick of one event prize on or off, and does nothing without a Tick object.
 */
#include "game/meta/EventRewardSlot.h"

#include "engine/core/Reflection.h"

REGISTER_COMPONENT(EventRewardSlot, Id, Tick);

void EventRewardSlot::ShowTick() {
    if (Tick) Tick->SetActive(true);
}

void EventRewardSlot::HideTick() {
    if (Tick) Tick->SetActive(false);
}
