// The prank levels and the Valentine level played headless from the committed content, over many
// seeds (ZORV_E2E_SEEDS, as the hunts): the autopilot wins most runs, and each run and the
// summary say what kind of level was played.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/foundation/Constants.h"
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

struct LevelCase {
    const char* level;
    int mapId;
    const char* kind;
};

class PrankE2E : public ::testing::TestWithParam<LevelCase> {};

TEST_P(PrankE2E, TheAutopilotWinsMostRuns) {
    const LevelCase c = GetParam();
    engine::LogCapture log;
    LevelRunOptions options;
    options.Level = c.level;
    options.MapId = c.mapId;
    options.Seed = 1;
    options.Autopilot = true;
    options.MaxSeconds = 150;
    RunSummary summary;
    for (const LevelRunResult& r : LevelRunner::RunSeeds(options, Seeds(), [&](const auto& r) { summary.Add(r); })) {
        SCOPED_TRACE(LevelRunner::ToLine(r));
        EXPECT_NE(r.Outcome, "error") << r.Error;
        EXPECT_EQ(r.Kind, c.kind);
    }
    std::printf("%s\n%s\n", summary.ToLine().c_str(), summary.ToJson().c_str());
    EXPECT_EQ(summary.Kind(), c.kind);
    EXPECT_NE(summary.ToJson().find(std::string("\"kind\":\"") + c.kind + "\""), std::string::npos);
    EXPECT_GT(2 * summary.Count("win"), summary.Runs()) << summary.ToLine();
    const std::vector<std::string> errors = log.Errors();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Levels, PrankE2E,
                         ::testing::Values(LevelCase{"Level_0_4", 0, "prank"}, LevelCase{"Level_0_9", 0, "prank"},
                                           LevelCase{"Level_0_14", 0, "prank"},
                                           LevelCase{"Level_0_19", Constants::MapValentineId, "valentine"}),
                         [](const auto& info) { return std::string(info.param.level); });

TEST(PrankE2E, APlayerWhoStandsStillNeverWinsAPrank) {
    engine::LogCapture log;
    LevelRunOptions options;
    options.Level = "Level_0_9";
    options.MaxSeconds = 30;
    const LevelRunResult r = LevelRunner::Run(options);
    EXPECT_EQ(r.Kind, "prank");
    // nobody runs after a player who never took the item, and a prank level has no timer
    EXPECT_EQ(r.Outcome, "timeout") << LevelRunner::ToLine(r);
    EXPECT_EQ(r.PlayerDeaths, 0);
}

}  // namespace
