/*
 * Builds the level table once and combines it with the player's stored position per map to choose
 * the level to play. PassLevel writes that position and GetLevelConfig reads it back; a map
 * without an entry starts at its first level. Rows are handed out as pointers into a static table
 * that is not changed after it is built, so they stay valid.
 */
#include "game/save/LevelModels.h"

#include <algorithm>

#include "game/save/ModelRules.h"
#include "game/save/ZorvRecord.h"

namespace {

using GameEnum::BoosterType;
using GameEnum::LevelType;

std::vector<LevelConfig> BuildCatalogue() {
    struct Counts {
        int maxItem, near, botFind;
    };
    // MaxItem / TotalItemNear / TotalItemBotFind of levels 0 to 4.
    const Counts loop[5] = {{5, 2, 3}, {6, 2, 5}, {7, 2, 7}, {8, 2, 8}, {10, 0, 8}};
    const Counts level[5] = {{5, 0, 0}, {5, 0, 0}, {5, 0, 0}, {5, 0, 0}, {5, 0, 0}};
    const Counts action[5] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};

    struct Map {
        LevelType type;
        const Counts* counts;
        BoosterType firstLevelBooster;
    };
    // The position in this array is the map id, so inserting or reordering entries would shift the
    // ids that stored progress refers to. Maps of one type share a counts array.
    const Map maps[9] = {
        {LevelType::Loop, loop, BoosterType::Magnet},   {LevelType::Loop, loop, BoosterType::Speed},
        {LevelType::Loop, loop, BoosterType::None},     {LevelType::Loop, loop, BoosterType::None},
        {LevelType::Level, level, BoosterType::None},   {LevelType::Level, level, BoosterType::None},
        {LevelType::Loop, loop, BoosterType::None},     {LevelType::Loop, loop, BoosterType::None},
        {LevelType::Action, action, BoosterType::None},
    };

    std::vector<LevelConfig> rows;
    rows.reserve(45);
    for (int mapId = 0; mapId < 9; ++mapId) {
        const Map& map = maps[mapId];
        for (int playId = 0; playId < 5; ++playId) {
            const Counts& c = map.counts[playId];
            rows.push_back({mapId, playId, c.maxItem, c.near, c.botFind,
                            playId == 0 ? map.firstLevelBooster : BoosterType::None, map.type});
        }
    }
    // The first map's fourth level puts no item on the tutorial points, unlike the other loops.
    rows[3].TotalItemNear = 0;
    return rows;
}

}  // namespace

const std::vector<LevelConfig>& LevelModels::DataList() {
    static const std::vector<LevelConfig> rows = BuildCatalogue();
    return rows;
}

std::vector<LevelConfig> LevelModels::GetMapLevel(int mapId) {
    std::vector<LevelConfig> rows;
    for (const LevelConfig& row : DataList()) {
        if (row.Id == mapId) rows.push_back(row);
    }
    return rows;
}

LevelOwner* LevelModels::GetOwner(int mapId) {
    return ModelRules::FindOne(GetData().Owners, &LevelOwner::MapId, mapId, "LevelModels");
}

void LevelModels::PassLevel(int mapId, int playId) {
    // After the last level the map stays on it and replays it. The bound holds for a first win
    // too, so a win reported for the last level can never point past the catalogue.
    const int rowCount = static_cast<int>(GetMapLevel(mapId).size());
    // With five rows, winning level 1 gives 2 and winning level 4 gives min(5, 4) = 4. A map
    // without rows gives -1, which the outer max turns into 0.
    const int next = std::max(0, std::min(playId + 1, rowCount - 1));
    if (LevelOwner* owner = GetOwner(mapId)) {
        // The position follows the level passed in, not the stored one: reporting level 0 while
        // the map stands at 3 moves it back to 1.
        owner->PlayId = next;
    } else {
        GetData().Owners.push_back({mapId, next});
    }
    ZorvRecord::SaveZorvConfig();
}

const LevelConfig* LevelModels::GetLevelConfig(int mapId) {
    const LevelOwner* owner = GetOwner(mapId);
    for (const LevelConfig& row : DataList()) {
        if (row.Id != mapId) continue;
        // Without an entry, the first matching row is returned, which is level 0 because of the
        // table order. A stored level that matches no row ends in null.
        if (owner == nullptr || row.PlayId == owner->PlayId) return &row;
    }
    return nullptr;
}

::LevelData& LevelModels::GetData() {
    auto& data = ZorvRecord::ZorvConfig().LevelData;
    if (!data) data.emplace();
    return *data;
}
