#pragma once

#include <vector>

#include "game/save/ZorvConfig.h"

// A character skin of the catalogue.
struct SkinConfig {
    int Id = 0;
    int NumberWatchAds = 0;  // rewarded advertisements that unlock it
    int Diamond = 0;         // price in diamonds
    bool IsEvent = false;    // only won in an event
};

// The character skins: catalogue, ownership and the equipped one.
class SkinModels {
public:
    // 21 rows in id order. Built on first use.
    static const std::vector<SkinConfig>& DataList();

    static const SkinConfig* GetConfig(int id);
    // Points into the save record; valid until the owner list changes or the record is reloaded.
    static SkinOwner* GetOwner(int id);
    // Owns and equips the skin (an earlier advertisement count stays). Saves.
    static void Buy(int id);
    static bool IsBuy(int id);
    // Counts one watched advertisement toward the skin and owns it once enough were watched.
    // Saves; does not equip.
    static void WatchAds(int id);
    // Ownership is not checked: callers equip owned skins only. Saves.
    static void Equip(int id);
    // The first skin in catalogue order that one advertisement unlocks and that is not owned.
    static const SkinConfig* GetSkinWatchAds();
    // A uniformly random skin that is not owned and is not `exceptId`; null when none is left.
    static const SkinConfig* GetSkinRandom(int exceptId);

    static ::SkinData& GetData();
};
