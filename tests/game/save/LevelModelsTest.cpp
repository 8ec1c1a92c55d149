/*
 * Checks the level catalogue, the lookups over it, and how a win moves a map's owner forward. The
 * owner's PlayId links the two halves: PassLevel stores it and GetLevelConfig uses it to pick a
 * catalogue row. Tests that need a certain progress put an owner straight into GetData().Owners,
 * which changes the record without saving it. WritesDuring then shows that a win saves once and
 * that reads save nothing.
 */
#include "game/save/LevelModels.h"

#include <gtest/gtest.h>

#include "SaveModelsFixture.h"

namespace {

using GameEnum::BoosterType;
using GameEnum::LevelType;

using LevelModelsTest = SaveModelsTest;

struct Cell {
    int maxItem, near, botFind;
};
// One entry stands for five catalogue rows, and the braces fill it by position, so reordering the
// fields would silently change what the table means.
struct MapRow {
    int id;
    LevelType type;
    Cell levels[5];
    BoosterType firstLevelBooster;  // the other levels offer none
};

// The level catalogue as designed: MaxItem / TotalItemNear / TotalItemBotFind per level.
const MapRow kCatalogue[] = {
    {0, LevelType::Loop, {{5, 2, 3}, {6, 2, 5}, {7, 2, 7}, {8, 0, 8}, {10, 0, 8}}, BoosterType::Magnet},
    {1, LevelType::Loop, {{5, 2, 3}, {6, 2, 5}, {7, 2, 7}, {8, 2, 8}, {10, 0, 8}}, BoosterType::Speed},
    {2, LevelType::Loop, {{5, 2, 3}, {6, 2, 5}, {7, 2, 7}, {8, 2, 8}, {10, 0, 8}}, BoosterType::None},
    {3, LevelType::Loop, {{5, 2, 3}, {6, 2, 5}, {7, 2, 7}, {8, 2, 8}, {10, 0, 8}}, BoosterType::None},
    {4, LevelType::Level, {{5, 0, 0}, {5, 0, 0}, {5, 0, 0}, {5, 0, 0}, {5, 0, 0}}, BoosterType::None},
    {5, LevelType::Level, {{5, 0, 0}, {5, 0, 0}, {5, 0, 0}, {5, 0, 0}, {5, 0, 0}}, BoosterType::None},
    {6, LevelType::Loop, {{5, 2, 3}, {6, 2, 5}, {7, 2, 7}, {8, 2, 8}, {10, 0, 8}}, BoosterType::None},
    {7, LevelType::Loop, {{5, 2, 3}, {6, 2, 5}, {7, 2, 7}, {8, 2, 8}, {10, 0, 8}}, BoosterType::None},
    {8, LevelType::Action, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, BoosterType::None},
};

TEST_F(LevelModelsTest, CatalogueHoldsFiveLevelsOfEveryMapInOrder) {
    const auto& rows = LevelModels::DataList();
    ASSERT_EQ(rows.size(), 45u);
    // i keeps running across maps, so the flat list must be sorted by map and then by level: map 3
    // level 2 is expected at row 3 * 5 + 2 = 17. The size assertion above keeps the index in
    // range.
    std::size_t i = 0;
    for (const MapRow& map : kCatalogue) {
        for (int playId = 0; playId < 5; ++playId, ++i) {
            SCOPED_TRACE(testing::Message() << "map " << map.id << " level " << playId);
            const LevelConfig& row = rows[i];
            EXPECT_EQ(row.Id, map.id);
            EXPECT_EQ(row.PlayId, playId);
            EXPECT_EQ(row.MaxItem, map.levels[playId].maxItem);
            EXPECT_EQ(row.TotalItemNear, map.levels[playId].near);
            EXPECT_EQ(row.TotalItemBotFind, map.levels[playId].botFind);
            EXPECT_EQ(row.BoosterType, playId == 0 ? map.firstLevelBooster : BoosterType::None);
            EXPECT_EQ(row.LevelType, map.type);
        }
    }
}

TEST_F(LevelModelsTest, GetMapLevelGivesTheMapsRowsOrNone) {
    const auto map2 = LevelModels::GetMapLevel(2);
    ASSERT_EQ(map2.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(map2[i].Id, 2);
        EXPECT_EQ(map2[i].PlayId, i);
    }
    // Ids without rows give an empty list on both sides of the range 0 to 8.
    EXPECT_TRUE(LevelModels::GetMapLevel(9).empty());
    EXPECT_TRUE(LevelModels::GetMapLevel(-1).empty());
}

TEST_F(LevelModelsTest, GetLevelConfigFollowsTheOwner) {
    // never won: level 0
    const LevelConfig* fresh = LevelModels::GetLevelConfig(1);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->PlayId, 0);
    EXPECT_EQ(fresh->BoosterType, BoosterType::Speed);

    // Map 4, level 2. The lookup must see this owner at once, without a save or a reload.
    LevelModels::GetData().Owners.push_back({4, 2});
    const LevelConfig* map4 = LevelModels::GetLevelConfig(4);
    ASSERT_NE(map4, nullptr);
    EXPECT_EQ(map4->Id, 4);
    EXPECT_EQ(map4->PlayId, 2);
    EXPECT_EQ(map4->MaxItem, 5);
    EXPECT_EQ(map4->TotalItemNear, 0);
    EXPECT_EQ(map4->TotalItemBotFind, 0);
    EXPECT_EQ(map4->LevelType, LevelType::Level);

    // an owner pointing past the map's levels (an edited record) and a map without rows
    LevelModels::GetData().Owners.push_back({3, 7});
    // PlayId 7 is not pulled back to level 4 here. Only PassLevel limits the value, so callers of
    // GetLevelConfig have to handle null.
    EXPECT_EQ(LevelModels::GetLevelConfig(3), nullptr);
    EXPECT_EQ(LevelModels::GetLevelConfig(9), nullptr);
}

TEST_F(LevelModelsTest, PassLevelAdvancesAndStopsAtTheLastLevel) {
    struct Case {
        const char* name;
        bool hasOwner;
        int ownerPlayId;
        int passed;
        int expected;
    };
    const Case cases[] = {
        {"first win creates the owner", false, 0, 0, 1},
        {"a later win advances", true, 1, 1, 2},
        {"winning the last level stays on it", true, 4, 4, 4},
        {"a first win reported for the last level stays inside the map", false, 0, 4, 4},
        {"a win past the end is brought back", true, 2, 9, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test, so the record is renewed by hand. Otherwise the owner of map 2
        // from the previous case would remain and a second one would be added beside it.
        SetUp();
        if (c.hasOwner) LevelModels::GetData().Owners.push_back({2, c.ownerPlayId});
        // The single write is expected even when the level stays where it was.
        EXPECT_EQ(WritesDuring([&] { LevelModels::PassLevel(2, c.passed); }), 1u);
        ASSERT_EQ(LevelModels::GetData().Owners.size(), 1u);
        const LevelOwner* owner = LevelModels::GetOwner(2);
        ASSERT_NE(owner, nullptr);
        // The result follows the passed level, not the stored one: the smaller of passed + 1 and
        // 4. In the last case 9 + 1 is cut to 4, although the owner stood at 2.
        EXPECT_EQ(owner->PlayId, c.expected);
        EXPECT_NE(LevelModels::GetLevelConfig(2), nullptr);
    }
}

TEST_F(LevelModelsTest, ReadingNeverSaves) {
    // Gives map 0 an owner, so the reads below cover a map with progress and, with map 5, one
    // without.
    LevelModels::PassLevel(0, 0);
    EXPECT_EQ(WritesDuring([] {
                  LevelModels::GetLevelConfig(0);
                  LevelModels::GetLevelConfig(5);
                  LevelModels::GetMapLevel(0);
                  LevelModels::GetOwner(0);
                  LevelModels::GetData();
              }),
              0u);
}

}  // namespace
