#pragma once

#include <string_view>
#include <vector>

#include "game/save/ShopItemModels.h"
#include "game/save/ZorvConfig.h"

// A character skin of the catalogue.
struct SkinConfig {
    int Id = 0;
    int NumberWatchAds = 0;  // rewarded advertisements that unlock it
    int Diamond = 0;         // price in diamonds
    bool IsEvent = false;    // only won in an event
};

// The character skins: catalogue, ownership and the equipped one (GetConfig, GetOwner, Buy,
// IsBuy, WatchAds, Equip and GetData come from ShopItemModels).
class SkinModels : public ShopItemModels<SkinModels, SkinConfig, ::SkinData, &::ZorvConfig::SkinData> {
public:
    static constexpr std::string_view Name = "SkinModels";
    static constexpr std::string_view Item = "skin";

    // 21 rows in id order. Built on first use.
    static const std::vector<SkinConfig>& DataList();

    // The first skin in catalogue order that one advertisement unlocks and that is not owned.
    static const SkinConfig* GetSkinWatchAds();
    // A uniformly random skin that is not owned and is not `exceptId`, drawn from the caller's
    // own stream; null when none is left.
    static const SkinConfig* GetSkinRandom(engine::RandomStream& random, int exceptId);
};
