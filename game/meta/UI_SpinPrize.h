#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/foundation/SingletonGame.h"
#include "game/meta/SpinPrizeSlot.h"

// The lucky wheel's spin-count milestones: a bar filled by the spins made (10 fill it; it
// goes on growing past that) and the three milestone prizes on it.
class UI_SpinPrize : public Pellan::SingletonGame<UI_SpinPrize> {
public:
    // --- set in the scene ---
    engine::Ref<engine::Transform> Bar;
    std::vector<engine::Ref<SpinPrizeSlot>> Slots;

    static constexpr float SpinsForFullBar = 10.f;

    void Refresh();
};
