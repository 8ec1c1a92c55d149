#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/foundation/SingletonGame.h"
#include "game/meta/EventRewardSlot.h"

// The special event's progress: a bar of the shared video counter, the prizes along it, and
// the watch button while prizes are left.
class UI_EventRewards : public Pellan::SingletonGame<UI_EventRewards> {
public:
    // --- set in the scene ---
    engine::Ref<engine::Transform> Bar;
    engine::Ref<engine::GameObject> ButtonReward;
    std::vector<engine::Ref<EventRewardSlot>> Slots;

    // The counter the bar is full at.
    static constexpr int BarFull = 10;

    void Show();
    void Init();
    // The watch button.
    void OnClick();

private:
    void OnReward(int id);
};
