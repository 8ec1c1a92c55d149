#pragma once

#include "game/foundation/GameEnum.h"

// One entry of what the player just received.
struct RewardShowClass {
    GameEnum::ItemType Type = GameEnum::ItemType::Gold;
    // The amount of gold or diamonds, or the id of a skin or box skin.
    int Data = 0;
};
