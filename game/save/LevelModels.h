#pragma once

#include <vector>

#include "game/foundation/GameEnum.h"
#include "game/save/ZorvConfig.h"

// One level of a map's fixed sequence; read-only after the catalogue is built.
struct LevelConfig {
    int Id = 0;      // map id
    int PlayId = 0;  // index of the level within its map, from 0
    int MaxItem = 0;
    int TotalItemNear = 0;
    int TotalItemBotFind = 0;
    GameEnum::BoosterType BoosterType = GameEnum::BoosterType::None;
    GameEnum::LevelType LevelType = GameEnum::LevelType::Loop;
};

// The level catalogue of every map and the player's position in each map.
class LevelModels {
public:
    // 45 rows: maps 0 to 8, levels 0 to 4 each, in that order. Built on first use.
    static const std::vector<LevelConfig>& DataList();

    // The map's rows in catalogue order; empty for a map without rows.
    static std::vector<LevelConfig> GetMapLevel(int mapId);
    // Points into the save record; valid until the owner list changes or the record is reloaded.
    static LevelOwner* GetOwner(int mapId);
    // Records a won level and saves.
    static void PassLevel(int mapId, int playId);
    // The row to play next in the map, or null.
    static const LevelConfig* GetLevelConfig(int mapId);

    static ::LevelData& GetData();
};
