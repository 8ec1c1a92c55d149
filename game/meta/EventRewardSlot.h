#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/MonoBase.h"

// One prize of the special event, ticked once it was given.
class EventRewardSlot : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    int Id = 0;  // the special prize
    engine::Ref<engine::GameObject> Tick;

    void ShowTick();
    void HideTick();
};
