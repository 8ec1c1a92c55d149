#pragma once

#include <vector>

#include "game/foundation/GameEnum.h"
#include "game/save/ZorvConfig.h"

// A prize of the special event, given when the shared advertisement counter reaches its count.
struct SpecialEventConfig {
    int Id = 0;
    GameEnum::ItemType ItemType = GameEnum::ItemType::Skin;
    int DataId = 0;  // skin id
    int NumberWatchAds = 0;
};

// The special event: one counter of watched advertisements and three skin prizes along it.
class SpecialEventModels {
public:
    static const std::vector<SpecialEventConfig>& DataList();

    static const SpecialEventConfig* GetEventConfig(int id);
    // Points into the save record; valid until the owner list changes or the record is reloaded.
    static SpecialEventOwner* GetOwner(int id);
    static bool IsClaim(int id);
    // The counter has reached the prize's count.
    static bool IsCanClaim(int id);
    // Every prize has been given.
    static bool IsEndClaimReward();
    // Adds 1 to the shared counter. Saves.
    static void UpdateNumberWatchAds();
    // Records the prize as given and saves; a prize already given is left alone.
    static void Claim(int id);

    static ::SpecialEventData& GetData();
};
