#pragma once

#include <string_view>
#include <vector>

#include "game/save/ShopItemModels.h"
#include "game/save/ZorvConfig.h"

// A box skin (the look of the cardboard disguise) of the catalogue.
struct BoxConfig {
    int Id = 0;
    int NumberWatchAds = 0;  // rewarded advertisements that unlock it
    int Gold = 0;            // price in gold
};

// The box skins: catalogue, ownership and the equipped one (GetConfig, GetOwner, Buy, IsBuy,
// WatchAds, Equip and GetData come from ShopItemModels).
class BoxModels : public ShopItemModels<BoxModels, BoxConfig, ::BoxData, &::ZorvConfig::BoxData> {
public:
    static constexpr std::string_view Name = "BoxModels";
    static constexpr std::string_view Item = "box";

    // 6 rows in id order. Built on first use.
    static const std::vector<BoxConfig>& DataList();

    // A uniformly random box that is not owned, drawn from the caller's own stream; null when
    // none is left.
    static const BoxConfig* GetBoxRandom(engine::RandomStream& random);
};
