/*
 * Builds a fixed table where box 0 needs no advertisements and boxes 1 to 5 need two each, and
 * draws random unowned boxes with no id excluded.
 */
#include "game/save/BoxModels.h"

const std::vector<BoxConfig>& BoxModels::DataList() {
    static const std::vector<BoxConfig> rows = [] {
        std::vector<BoxConfig> list{{0, 0, 2000}};
        for (int id = 1; id <= 5; ++id) list.push_back({id, 2, 2000});
        return list;
    }();
    return rows;
}

const BoxConfig* BoxModels::GetBoxRandom(engine::RandomStream& random) {
    return RandomNotOwned(random, std::nullopt);
}
