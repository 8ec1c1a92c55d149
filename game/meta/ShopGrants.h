#pragma once

#include "engine/core/Callback.h"
#include "game/foundation/GameEnum.h"

// Where the shop hands over to the menus' shared popups: the reward popup that shows an item
// the player now owns, and the not-enough-currency popup. The shop calls these and knows no
// more of those popups; each notice is also raised on its callback (tests listen there).
class ShopGrants {
public:
    // The player now owns item `id` of `type` (Skin or Box).
    static void ShowReward(GameEnum::ItemType type, int id);
    // The player lacks the currency `type` (Diamond or Gold) for a price.
    static void ShowNotEnough(GameEnum::ItemType type);

    static inline engine::Callback<GameEnum::ItemType, int> Rewarded;
    static inline engine::Callback<GameEnum::ItemType> NotEnough;
};
