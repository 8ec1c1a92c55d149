/*
 * Builds a table where skin 0 costs nothing and skins 1 to 20 each take one advertisement or 5
 * diamonds, and offers unowned skins from it, in order or at random.
 */
#include "game/save/SkinModels.h"

const std::vector<SkinConfig>& SkinModels::DataList() {
    static const std::vector<SkinConfig> rows = [] {
        std::vector<SkinConfig> list{{0, 0, 0, false}};
        for (int id = 1; id <= 20; ++id) list.push_back({id, 1, 5, false});
        return list;
    }();
    return rows;
}

const SkinConfig* SkinModels::GetSkinWatchAds() {
    for (const SkinConfig& row : DataList()) {
        // Skin 0 needs no advertisements, so the exact test for 1 passes over it.
        if (row.NumberWatchAds == 1 && !IsBuy(row.Id)) return &row;
    }
    return nullptr;
}

const SkinConfig* SkinModels::GetSkinRandom(engine::RandomStream& random, int exceptId) {
    return RandomNotOwned(random, exceptId);
}
