/*
 * Switches a list of scene objects on or off together, skipping empty references.
 */
#include "game/hud/UI_Hud.h"

#include "engine/core/Reflection.h"

REGISTER_COMPONENT(UI_Hud, CostList);

void UI_Hud::ShowCost(bool status) {
    for (const auto& cost : CostList)
        if (cost) cost->SetActive(status);
}
