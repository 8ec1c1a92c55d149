/*
 * Follows the seven-day reward program through the save record. NextDay raises DayIndex to open a
 * day, Claim records an owner entry for it, and the query methods combine the two without writing
 * anything. Days are numbered from 1, so a fresh record has nothing to claim until the first
 * NextDay.
 */
#include "game/save/DailyRewardModels.h"

#include <gtest/gtest.h>

#include "SaveModelsFixture.h"

namespace {

using DailyRewardModelsTest = SaveModelsTest;

TEST_F(DailyRewardModelsTest, TableIsSevenDays) {
    struct Row {
        int day, gold, diamond;
    };
    const Row expected[] = {{1, 500, 0},  {2, 1000, 0}, {3, 2000, 0}, {4, 3000, 0},
                            {5, 4000, 0}, {6, 9000, 0}, {7, 10000, 5}};
    const auto& rows = DailyRewardModels::DataList();
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].Day, expected[i].day);
        EXPECT_EQ(rows[i].Gold, expected[i].gold);
        EXPECT_EQ(rows[i].Diamond, expected[i].diamond);
        // The addresses are compared, so GetConfig has to return the table's own row and not a
        // copy; day 1 is rows[0].
        EXPECT_EQ(DailyRewardModels::GetConfig(expected[i].day), &rows[i]);
    }
    EXPECT_EQ(DailyRewardModels::GetConfig(0), nullptr);
    EXPECT_EQ(DailyRewardModels::GetConfig(8), nullptr);
}

TEST_F(DailyRewardModelsTest, ADayOpensThenIsClaimedOnce) {
    EXPECT_FALSE(DailyRewardModels::IsCanClaim(1));
    EXPECT_EQ(WritesDuring([] { DailyRewardModels::NextDay(); }), 1u);
    EXPECT_TRUE(DailyRewardModels::IsCanClaim(1));
    EXPECT_FALSE(DailyRewardModels::IsCanClaim(2));
    EXPECT_FALSE(DailyRewardModels::IsClaimed(1));

    EXPECT_EQ(WritesDuring([] { DailyRewardModels::Claim(1); }), 1u);
    EXPECT_FALSE(DailyRewardModels::IsCanClaim(1));
    EXPECT_TRUE(DailyRewardModels::IsClaimed(1));

    // claiming again keeps one entry per day
    DailyRewardModels::Claim(1);
    EXPECT_EQ(DailyRewardModels::GetData().Owners.size(), 1u);
}

// A day can be claimed when it is no later than DayIndex and has no claim yet. With DayIndex 5 and
// days 1 and 2 claimed, days 3 and 5 are open while 2 and 6 are not.
TEST_F(DailyRewardModelsTest, MissedDaysStayOpen) {
    for (int i = 0; i < 5; ++i) DailyRewardModels::NextDay();
    DailyRewardModels::Claim(1);
    DailyRewardModels::Claim(2);
    EXPECT_EQ(DailyRewardModels::GetData().DayIndex, 5);
    EXPECT_FALSE(DailyRewardModels::IsCanClaim(2));
    EXPECT_TRUE(DailyRewardModels::IsCanClaim(3));
    EXPECT_TRUE(DailyRewardModels::IsCanClaim(5));
    EXPECT_FALSE(DailyRewardModels::IsCanClaim(6));
}

// The end depends on the days opened, not on the rewards taken: nothing is claimed here, yet the
// program is over once DayIndex goes from 6 to 7.
TEST_F(DailyRewardModelsTest, TheProgramEndsAfterTheSeventhDayForGood) {
    for (int i = 0; i < 6; ++i) DailyRewardModels::NextDay();
    EXPECT_FALSE(DailyRewardModels::IsEndDailyReward());
    DailyRewardModels::NextDay();
    EXPECT_TRUE(DailyRewardModels::IsEndDailyReward());
    // an eighth day still saves but opens nothing more
    EXPECT_EQ(WritesDuring([] { DailyRewardModels::NextDay(); }), 1u);
    // DayIndex is held at 7, which keeps a day without a table row from ever opening.
    EXPECT_EQ(DailyRewardModels::GetData().DayIndex, 7);
    EXPECT_TRUE(DailyRewardModels::IsEndDailyReward());
    EXPECT_FALSE(DailyRewardModels::IsCanClaim(8));
}

// The results are dropped on purpose, since only the number of writes matters. Day 1 is opened
// first so that the queries have some progress to read.
TEST_F(DailyRewardModelsTest, ReadingNeverSaves) {
    DailyRewardModels::NextDay();
    EXPECT_EQ(WritesDuring([] {
                  DailyRewardModels::IsCanClaim(1);
                  DailyRewardModels::IsClaimed(1);
                  DailyRewardModels::IsEndDailyReward();
                  DailyRewardModels::GetConfig(1);
              }),
              0u);
}

}  // namespace
