#pragma once

#include <string>

#include "game/foundation/GameEnum.h"
#include "game/save/ZorvConfig.h"

// The player's profile: gold and diamond balances, name, country and the unlocked maps with
// their win/lose tally. Every change saves the whole record.
class GameModels {
public:
    // Adds `value` (negative to spend); the balance never goes below 0. Saves.
    static void SetGold(int value);
    static bool IsEnoughGold(int gold);
    static void SetDiamond(int value);
    static bool IsEnoughDiamond(int value);

    // Taken as typed. Saves.
    static void SetName(const std::string& myName);
    static void SetCountryCode(const std::string& code);

    // Points into the save record; valid until the map list changes or the record is reloaded.
    static MapOwner* GetOwner(int id);
    // Counts a win or a loss on an unlocked map (saves); a locked map is left alone.
    static void AddWinLose(int id, GameEnum::EndGameType type);
    // Adds the map with an empty tally and saves; an unlocked map is left alone (no save).
    static void UnlockMap(int id);
    static bool IsUnlockMap(int id);

    static ::GameData& GetData();
};
