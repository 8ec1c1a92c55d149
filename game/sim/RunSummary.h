#pragma once

#include <string>
#include <vector>

#include "game/sim/LevelRunner.h"

// The aggregate of several runs of one level: how they ended, how long they took.
class RunSummary {
public:
    void Add(const LevelRunResult& result) { _runs.push_back(result); }

    int Runs() const { return static_cast<int>(_runs.size()); }
    // The kind of level the runs played ("hunt", "prank", "valentine"); empty when none started.
    std::string Kind() const;
    int Count(const std::string& outcome) const;
    double WinRate() const;
    // Median game seconds of all runs; 0 without runs.
    double MedianGameSeconds() const;
    // Runs in which at least one item was delivered by the bots / one bot died.
    int RunsWithBotDeliveries() const;
    int RunsWithBotDeaths() const;
    int RunsWithPlayerDeliveries() const;
    double TotalGameSeconds() const;
    double TotalWallMs() const;
    // Game time over wall time of all runs together.
    double RealTimeFactor() const;

    // {"level", "kind", "runs", "wins", "win_rate", "median_game_seconds", "time_up", "player_died",
    //  "timeout", "error", "runs_bots_delivered", "runs_player_delivered", "runs_bots_died",
    //  "real_time_factor"}
    std::string ToJson() const;
    std::string ToLine() const;

private:
    std::vector<LevelRunResult> _runs;
};
