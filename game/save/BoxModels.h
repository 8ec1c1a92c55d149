#pragma once

#include <vector>

#include "game/save/ZorvConfig.h"

// A box skin (the look of the cardboard disguise) of the catalogue.
struct BoxConfig {
    int Id = 0;
    int NumberWatchAds = 0;  // rewarded advertisements that unlock it
    int Gold = 0;            // price in gold
};

// The box skins: catalogue, ownership and the equipped one.
class BoxModels {
public:
    // 6 rows in id order. Built on first use.
    static const std::vector<BoxConfig>& DataList();

    static const BoxConfig* GetConfig(int id);
    // Points into the save record; valid until the owner list changes or the record is reloaded.
    static BoxOwner* GetOwner(int id);
    // Owns and equips the box (an earlier advertisement count stays). Saves.
    static void Buy(int id);
    static bool IsBuy(int id);
    // Counts one watched advertisement toward the box and owns it once enough were watched.
    // Saves; does not equip.
    static void WatchAds(int id);
    // Ownership is not checked: callers equip owned boxes only. Saves.
    static void Equip(int id);
    // A uniformly random box that is not owned; null when none is left.
    static const BoxConfig* GetBoxRandom();

    static ::BoxData& GetData();
};
