#pragma once

#include <vector>

#include "engine/core/Callback.h"
#include "game/foundation/GameEnum.h"

// One thing a menu screen just gave the player: an amount of gold or diamonds, or the id of a
// skin or a box.
struct MetaGrantEntry {
    GameEnum::ItemType Type = GameEnum::ItemType::Gold;
    int Data = 0;

    bool operator==(const MetaGrantEntry&) const = default;
};

// Where the lucky spin and the daily reward show what they just gave (one to two entries).
// The screens pay through the currency labels and the catalogues themselves; this only
// presents. The reward popup listens to ShownCallback; the grant is also written to the debug
// log.
class MetaGrant {
public:
    static void Show(const std::vector<MetaGrantEntry>& entries);

    static inline engine::Callback<const std::vector<MetaGrantEntry>&> ShownCallback;
};
