// Whole levels played headless from the committed content, over many seeds: the game's own
// rules decide every run (a win, the time, the player's death), and the aggregate says whether
// the level plays as it should. ZORV_E2E_SEEDS sets how many seeds each case plays (20 by
// default, fewer in sanitizer builds, which run several times slower).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/sim/LevelRunner.h"
#include "game/sim/RunSummary.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultSeeds = 6;
#else
constexpr int kDefaultSeeds = 20;
#endif

int Seeds() {
    if (const char* env = std::getenv("ZORV_E2E_SEEDS")) {
        const int n = std::atoi(env);
        if (n > 0) return n;
    }
    return kDefaultSeeds;
}

struct Played {
    RunSummary summary;
    std::vector<LevelRunResult> runs;
    std::vector<std::string> errors;  // error lines of the game's log
};

// Seeds 1..n of `level`; every run must end by the game's rules and count its deliveries right.
Played Play(const std::string& level, bool autopilot) {
    Played p;
    engine::LogCapture log;
    LevelRunOptions options;
    options.Level = level;
    options.Seed = 1;
    options.Autopilot = autopilot;
    // the level's timer ends a run at 123 s at the latest
    options.MaxSeconds = 150;
    p.runs = LevelRunner::RunSeeds(options, Seeds(), [&](const LevelRunResult& r) { p.summary.Add(r); });
    p.errors = log.Errors();
    std::printf("%s\n%s\n", p.summary.ToLine().c_str(), p.summary.ToJson().c_str());
    for (const LevelRunResult& r : p.runs) {
        SCOPED_TRACE(LevelRunner::ToLine(r));
        EXPECT_NE(r.Outcome, "error") << r.Error;
        EXPECT_NE(r.Outcome, "timeout") << "the level's own timer ends every run";
        EXPECT_EQ(r.ByPlayer + r.ByBots, r.Delivered) << "every delivered item was brought by someone";
        EXPECT_EQ(r.BotsAlive + r.BotsDead, 12);
        if (r.Outcome == "win") {
            EXPECT_EQ(r.Delivered, r.MaxItem);
        } else {
            EXPECT_LT(r.Delivered, r.MaxItem);
        }
        if (!autopilot) {
            EXPECT_EQ(r.ByPlayer, 0) << "a player who stands still delivers nothing";
        }
    }
    return p;
}

bool Most(int count, int of) {
    return 2 * count > of;
}

TEST(LevelE2E, WithoutThePlayerTheBotsDeliverAndTheMonstersHunt) {
    const Played p = Play("Level_0_0", false);
    EXPECT_TRUE(p.errors.empty()) << p.errors.front();
    EXPECT_TRUE(Most(p.summary.RunsWithBotDeliveries(), p.summary.Runs())) << p.summary.ToLine();
    EXPECT_GE(p.summary.RunsWithBotDeaths(), 1) << p.summary.ToLine();
}

TEST(LevelE2E, TheAutopilotWinsMostRunsOfTheFirstLevel) {
    const Played p = Play("Level_0_0", true);
    EXPECT_TRUE(p.errors.empty()) << p.errors.front();
    EXPECT_TRUE(Most(p.summary.Count("win"), p.summary.Runs())) << p.summary.ToLine();
    EXPECT_TRUE(Most(p.summary.RunsWithPlayerDeliveries(), p.summary.Runs())) << p.summary.ToLine();
}

TEST(LevelE2E, TheAutopilotWinsMostRunsOfTheSecondLevel) {
    const Played p = Play("Level_0_1", true);
    EXPECT_TRUE(p.errors.empty()) << p.errors.front();
    EXPECT_TRUE(Most(p.summary.Count("win"), p.summary.Runs())) << p.summary.ToLine();
    EXPECT_TRUE(Most(p.summary.RunsWithPlayerDeliveries(), p.summary.Runs())) << p.summary.ToLine();
    EXPECT_GE(p.summary.RunsWithBotDeaths(), 1) << p.summary.ToLine();
}

TEST(LevelE2E, ASeedPlaysTheSameEveryTime) {
    engine::LogCapture log;
    LevelRunOptions options;
    options.Level = "Level_0_1";
    options.Seed = 5;
    options.Autopilot = true;
    options.MaxSeconds = 60;
    const LevelRunResult a = LevelRunner::Run(options);
    const LevelRunResult b = LevelRunner::Run(options);
    ASSERT_NE(a.Outcome, "error") << a.Error;
    EXPECT_EQ(a.Outcome, b.Outcome);
    EXPECT_DOUBLE_EQ(a.GameSeconds, b.GameSeconds);
    EXPECT_EQ(a.Delivered, b.Delivered);
    EXPECT_EQ(a.ByPlayer, b.ByPlayer);
    EXPECT_EQ(a.BotsDead, b.BotsDead);

    options.Seed = 6;
    const LevelRunResult c = LevelRunner::Run(options);
    EXPECT_FALSE(c.GameSeconds == a.GameSeconds && c.BotsDead == a.BotsDead && c.ByBots == a.ByBots)
        << "another seed plays another game";
}

}  // namespace
