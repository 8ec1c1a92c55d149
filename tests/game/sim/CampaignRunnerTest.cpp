/*
 * Checks campaign runs end to end, and the JSON lines they are reported in. Two tests play a level
 * for real through CampaignRunner::Run, each on a scratch data folder, once declining the win
 * popup's video and once taking it, and compare what the levels paid with the balances at the end.
 * The last test plays nothing: it fills in the results by hand and compares the text of both
 * ToJson overloads in full.
 */
#include "game/sim/CampaignRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

// The member pointer picks which int field is added up; a campaign with no levels gives 0.
int Sum(const CampaignResult& r, int CampaignLevelResult::*field) {
    int sum = 0;
    for (const auto& level : r.Levels) sum += level.*field;
    return sum;
}

// Two campaigns of one level each on the same data folder: the second goes on from the first,
// and the balances at the end are what the levels paid on top of the starting kit.
TEST(CampaignRunner, ACampaignGoesOnFromTheStoredProgressAndItsBalancesAddUp) {
    zorv::test::TempDir dir;
    CampaignOptions options;
    options.DataDir = dir.Path();
    options.Choose = CampaignOptions::Choice::Decline;

    const CampaignResult first = CampaignRunner::Run(options);
    ASSERT_TRUE(first.Error.empty()) << first.Error;
    ASSERT_EQ(first.Levels.size(), 1u);
    EXPECT_EQ(first.Levels[0].Level, "Level_0_0");
    ASSERT_EQ(first.Levels[0].Outcome, "win");
    EXPECT_EQ(first.Levels[0].Gold, 400) << "the win popup's reward; declining its video pays no more";
    EXPECT_EQ(first.Levels[0].Diamonds, 1);
    EXPECT_EQ(first.LevelIndex, 1);

    // Same options, so the same folder: the stored level index 1 is what makes this run start at
    // Level_0_1.
    const CampaignResult second = CampaignRunner::Run(options);
    ASSERT_EQ(second.Levels.size(), 1u);
    EXPECT_EQ(second.Levels[0].Level, "Level_0_1") << "from where the first left the progress";
    EXPECT_EQ(second.Gold, first.Gold + second.Levels[0].Gold);
    EXPECT_EQ(second.Diamonds, first.Diamonds + second.Levels[0].Diamonds);
}

// Taking every video: the win popup's multiplied gold and its second diamond, answered by the
// simulated advertising SDK.
TEST(CampaignRunner, TakingTheVideoPaysTheMultipliedGoldOnTopOfTheWin) {
    zorv::test::TempDir dir;
    CampaignOptions options;
    options.DataDir = dir.Path();
    options.Choose = CampaignOptions::Choice::Reward;
    const CampaignResult r = CampaignRunner::Run(options);
    ASSERT_TRUE(r.Error.empty()) << r.Error;
    ASSERT_EQ(r.Levels.size(), 1u);
    const CampaignLevelResult& level = r.Levels[0];
    ASSERT_EQ(level.Outcome, "win");
    EXPECT_EQ(level.Diamonds, 2);
    EXPECT_GT(level.Gold, 400);
    // The multiplier itself is left open: at 3 the level pays 400 + 1200 = 1600, and (1600 - 400)
    // % 400 is 0.
    EXPECT_EQ((level.Gold - 400) % 400, 0) << "400 times the arrow's multiplier on top: " << level.Gold;
    EXPECT_EQ(r.Gold - Sum(r, &CampaignLevelResult::Gold), 0) << "a fresh start has no gold of its own";
}

TEST(CampaignRunner, TheJsonLinesSayWhatEachLevelPaidAndWhereTheProgressStands) {
    CampaignLevelResult level;
    level.Level = "Level_0_3";
    level.Outcome = "time_up";
    level.Gold = 100;
    level.MoreTime = 2;
    level.Diamonds = 2;
    level.GameSeconds = 80;
    EXPECT_EQ(CampaignRunner::ToJson(level, CampaignOptions::Choice::Reward),
              R"({"level":"Level_0_3","choice":"reward","outcome":"time_up","gold":100,"diamonds":2,"revives":0,)"
              R"("more_time":2,"game_seconds":80.00})");
    CampaignResult r;
    r.Levels = {level};
    r.Gold = 900;
    r.Diamonds = 4;
    r.LevelIndex = 4;
    r.Error = "the next level, \"Level_0_4\", did not start";
    // The number 5 comes from the caller, played from the size of Levels; wins is 0 because the
    // one level ended in time_up. The gold is the balance of 900, not the 100 the level paid.
    EXPECT_EQ(CampaignRunner::ToJson(r, 5),
              R"({"campaign":5,"played":1,"wins":0,"gold":900,"diamonds":4,"zone":0,"level_index":4,)"
              R"("error":"the next level, \"Level_0_4\", did not start"})");
}

}  // namespace
