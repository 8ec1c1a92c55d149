#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/SingletonGame.h"

// Shows or hides the currency displays of the game scene.
class UI_Hud : public Pellan::SingletonGame<UI_Hud> {
public:
    // --- set in the scene ---
    std::vector<engine::Ref<engine::GameObject>> CostList;

    // Activates or deactivates every object of CostList.
    void ShowCost(bool status);
};
