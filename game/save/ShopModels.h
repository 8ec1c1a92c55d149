#pragma once

#include <string_view>

// Store products. Setting the remove-ads flag itself is ZorvSave::RemoveAds.
class ShopModels {
public:
    static constexpr std::string_view RemoveAdsKey = "com.zorv.hunt.remove_ads";
};
