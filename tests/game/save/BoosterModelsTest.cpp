/*
 * Checks the magnet and speed booster stocks in the save record: how much an advertisement grants,
 * how updates are clamped, and that an update writes the save exactly once. The same table of
 * changes runs against both stocks through pointers to their field and update function.
 */
#include "game/save/BoosterModels.h"

#include <gtest/gtest.h>

#include <limits>

#include "SaveModelsFixture.h"

namespace {

using BoosterModelsTest = SaveModelsTest;

TEST_F(BoosterModelsTest, AnAdvertisementGrantsOneOfEach) {
    EXPECT_EQ(BoosterModels::MaxBoosterMagnet, 1);
    EXPECT_EQ(BoosterModels::MaxBoosterSpeed, 1);
}

TEST_F(BoosterModelsTest, StocksChangeClampAtZeroAndAlwaysSave) {
    struct Stock {
        const char* name;
        int BoosterData::*field;
        void (*update)(int);
    };
    const Stock stocks[] = {
        {"magnet", &BoosterData::NumberMagnet, BoosterModels::UpdateBoosterMagnet},
        {"speed", &BoosterData::NumberSpeed, BoosterModels::UpdateBoosterSpeed},
    };
    struct Case {
        int start, change, expected;
    };
    // The rows cover both ends of the range: 0 - 1 stays 0, and the largest int plus 1 stays there
    // instead of overflowing.
    const Case cases[] = {
        {0, -1, 0}, {1, -1, 0}, {2, -1, 1},
        {0, 1, 1},  {3, 0, 3},  {std::numeric_limits<int>::max(), 1, std::numeric_limits<int>::max()},
    };
    for (const Stock& stock : stocks) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << stock.name << " " << c.start << " + " << c.change);
            BoosterModels::GetData().*stock.field = c.start;
            // One write is expected even when the stock does not move, as with 3 + 0.
            EXPECT_EQ(WritesDuring([&] { stock.update(c.change); }), 1u);
            EXPECT_EQ(BoosterModels::GetData().*stock.field, c.expected);
        }
    }
    // the two stocks are independent
    BoosterModels::GetData() = {};
    BoosterModels::UpdateBoosterSpeed(2);
    EXPECT_EQ(BoosterModels::GetData().NumberMagnet, 0);
    EXPECT_EQ(BoosterModels::GetData().NumberSpeed, 2);
}

}  // namespace
