/*
 * Covers the level runner from the name it is given to the report it writes. The name parser, the
 * JSON line and the summary over several runs are tested on values made by hand. The last two
 * tests call LevelRunner::Run with levels that cannot be played, and expect the failure back in
 * the result's Outcome and Error. One of them then opens the run's data folder itself, to see what
 * the run saved there.
 */
#include "game/sim/LevelRunner.h"

#include <gtest/gtest.h>

#include "engine/store/SettingsStore.h"
#include "game/sim/RunSummary.h"
#include "tests/support/TempDir.h"

namespace {

TEST(LevelRunner, LevelNamesAreExactlyTheOnesTheGameLoads) {
    struct Case {
        const char* name;
        bool ok;
        int zone, level;
    };
    const Case cases[] = {
        {"Level_0_0", true, 0, 0},
        {"Level_3_12", true, 3, 12},
        {"Level_0", false, 0, 0},
        {"Level_0_1x", false, 0, 0},
        {"level_0_1", false, 0, 0},
        {"Level_-1_0", false, 0, 0},
        // would load levels/Level_0_1, not the file the name says
        {"Level_00_1", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting from -7, which no case expects, shows up a parser that reports success without
        // setting both numbers. After a refusal the two are not looked at.
        int zone = -7, level = -7;
        EXPECT_EQ(LevelRunner::ParseLevelName(c.name, zone, level), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(zone, c.zone) << c.name;
            EXPECT_EQ(level, c.level) << c.name;
        }
    }
}

TEST(LevelRunner, AResultIsOneJsonLineWithEveryField) {
    LevelRunResult r;
    r.Level = "Level_0_1";
    r.Kind = "hunt";
    r.Seed = 12;
    r.Outcome = "win";
    r.GameSeconds = 61.25;
    r.WallMs = 412.5;
    r.Delivered = 5;
    r.MaxItem = 5;
    r.ByPlayer = 3;
    r.ByBots = 2;
    r.BotsAlive = 9;
    r.BotsDead = 3;
    // The two raw strings join into a single line. There is no error key while Error is empty, and
    // player_deaths shows its default of 0, since the test never sets it.
    EXPECT_EQ(
        LevelRunner::ToJson(r),
        R"({"level":"Level_0_1","kind":"hunt","seed":12,"outcome":"win","game_seconds":61.25,"wall_ms":412.5,)"
        R"("delivered":5,"max_item":5,"by_player":3,"by_bots":2,"bots_alive":9,"bots_dead":3,"player_deaths":0})");
    r.Outcome = "error";
    r.Error = R"(no "level")";
    EXPECT_NE(LevelRunner::ToJson(r).find(R"("error":"no \"level\"")"), std::string::npos) << "quotes escaped";
}

TEST(LevelRunner, TheSummaryCountsOutcomesAndTakesTheMedian) {
    RunSummary summary;
    // With no runs added there is nothing to divide by or to take a middle of, so both figures
    // have to be 0.
    EXPECT_EQ(summary.MedianGameSeconds(), 0.0);
    EXPECT_EQ(summary.WinRate(), 0.0);
    const auto add = [&](const char* outcome, double seconds, int byBots, int botsDead) {
        LevelRunResult r;
        r.Level = "Level_0_0";
        r.Kind = "hunt";
        r.Outcome = outcome;
        r.GameSeconds = seconds;
        r.WallMs = seconds;  // 1000x real time
        r.ByBots = byBots;
        r.BotsDead = botsDead;
        summary.Add(r);
    };
    add("win", 30, 1, 0);
    add("time_up", 123, 2, 4);
    add("win", 50, 0, 0);
    // The runs came in as 30, 123, 50, so the median has to sort them first: 30, 50, 123 gives 50,
    // where the middle one as added would be 123.
    EXPECT_DOUBLE_EQ(summary.MedianGameSeconds(), 50.0);
    add("player_died", 10, 0, 1);
    // Sorted, the four runs are 10, 30, 50 and 123, so the median is (30 + 50) / 2 = 40.
    EXPECT_DOUBLE_EQ(summary.MedianGameSeconds(), 40.0) << "an even count takes the middle two";
    EXPECT_DOUBLE_EQ(summary.WinRate(), 0.5);
    EXPECT_EQ(summary.Count("time_up"), 1);
    // Runs are counted here, not deliveries or deaths: the bots delivered 1, 2, 0 and 0 items,
    // which is 3 items but 2 runs. The deaths of 0, 4, 0 and 1 likewise make 2 runs.
    EXPECT_EQ(summary.RunsWithBotDeliveries(), 2);
    EXPECT_EQ(summary.RunsWithBotDeaths(), 2);
    // The four runs add up to 213 s of game in 213 ms of wall time, which is a factor of 1000.
    EXPECT_DOUBLE_EQ(summary.RealTimeFactor(), 1000.0);
    EXPECT_EQ(
        summary.ToJson(),
        R"({"level":"Level_0_0","kind":"hunt","runs":4,"wins":2,"win_rate":0.500,"median_game_seconds":40.00,"time_up":1,)"
        R"("player_died":1,"timeout":0,"error":0,"runs_bots_delivered":2,"runs_player_delivered":0,)"
        R"("runs_bots_died":2,"real_time_factor":1000.0})");
}

TEST(LevelRunner, ALevelWithoutContentEndsAsAnErrorAndTheGivenStoreIsUsed) {
    zorv::test::TempDir dir;
    LevelRunOptions options;
    options.Level = "Level_9_9";
    options.DataDir = dir.Path();
    const LevelRunResult r = LevelRunner::Run(options);
    EXPECT_EQ(r.Outcome, "error");
    EXPECT_NE(r.Error.find("Level_9_9"), std::string::npos) << r.Error;

    // the run put the save record on zone 9, level 9, in the store it was given
    engine::SettingsStore::Install(engine::SettingsStore::Open(dir.Path()));
    const std::string record = engine::Prefs::GetString("zorvConfig");
    // The installed store is shared by the whole process, so it is replaced while the folder still
    // exists and no later test inherits it. The record was copied out before that.
    engine::SettingsStore::Install(nullptr);
    EXPECT_NE(record.find(R"("CurrentZoneId":9)"), std::string::npos) << record;
    EXPECT_NE(record.find(R"({"ZoneId":9,"LevelId":9})"), std::string::npos) << record;
}

// Unlike Level_9_9 above, which is a well-formed name and fails only for want of content, this one
// does not have the form of a level name, and the error has to say so.
TEST(LevelRunner, ANameThatIsNoLevelIsRefusedBeforeAnythingRuns) {
    LevelRunOptions options;
    options.Level = "GameScene";
    const LevelRunResult r = LevelRunner::Run(options);
    EXPECT_EQ(r.Outcome, "error");
    EXPECT_NE(r.Error.find("not a level name"), std::string::npos) << r.Error;
}

}  // namespace
