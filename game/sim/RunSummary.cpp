/*
 * Works out the figures for a batch of runs from the stored results and prints them as one JSON
 * line or one line of text. Nothing is cached: each figure walks the results again when asked, so
 * results may still be added between calls. Both printers build on the same counting methods and
 * take the level name from the first result, so a summary is meant to hold runs of a single level.
 */
#include "game/sim/RunSummary.h"

#include <algorithm>

#include <fmt/format.h>

int RunSummary::Count(const std::string& outcome) const {
    return static_cast<int>(
        std::count_if(_runs.begin(), _runs.end(), [&](const LevelRunResult& r) { return r.Outcome == outcome; }));
}

// Runs that ended in "error" stay in the divisor: 3 wins and 1 error give 0.75, not 1. The cast
// keeps the division from being done in whole numbers.
double RunSummary::WinRate() const {
    return _runs.empty() ? 0.0 : static_cast<double>(Count("win")) / Runs();
}

double RunSummary::MedianGameSeconds() const {
    if (_runs.empty()) return 0.0;
    std::vector<double> seconds;
    for (const auto& r : _runs) seconds.push_back(r.GameSeconds);
    // Sorts a copy, because the order of _runs matters elsewhere: its first entry names the level.
    std::sort(seconds.begin(), seconds.end());
    const std::size_t n = seconds.size();
    // An even count takes the mean of the middle two: 10, 20, 40, 50 gives (20 + 40) / 2 = 30. The
    // empty case has already returned, so n / 2 - 1 cannot wrap below zero.
    return n % 2 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2.0;
}

int RunSummary::RunsWithBotDeliveries() const {
    return static_cast<int>(std::count_if(_runs.begin(), _runs.end(), [](const auto& r) { return r.ByBots > 0; }));
}

int RunSummary::RunsWithBotDeaths() const {
    return static_cast<int>(std::count_if(_runs.begin(), _runs.end(), [](const auto& r) { return r.BotsDead > 0; }));
}

int RunSummary::RunsWithPlayerDeliveries() const {
    return static_cast<int>(std::count_if(_runs.begin(), _runs.end(), [](const auto& r) { return r.ByPlayer > 0; }));
}

double RunSummary::TotalGameSeconds() const {
    double s = 0.0;
    for (const auto& r : _runs) s += r.GameSeconds;
    return s;
}

double RunSummary::TotalWallMs() const {
    double s = 0.0;
    for (const auto& r : _runs) s += r.WallMs;
    return s;
}

// A ratio of sums, so long runs weigh more than short ones. The 1000 brings game seconds to
// milliseconds: 120 game seconds in 2000 ms give 60.
double RunSummary::RealTimeFactor() const {
    const double wall = TotalWallMs();
    return wall > 0.0 ? TotalGameSeconds() * 1000.0 / wall : 0.0;
}

std::string RunSummary::ToJson() const {
    const std::string level = _runs.empty() ? "" : _runs.front().Level;
    return fmt::format(
        R"({{"level":"{}","kind":"{}","runs":{},"wins":{},"win_rate":{:.3f},"median_game_seconds":{:.2f},"time_up":{},)"
        R"("player_died":{},"timeout":{},"error":{},"runs_bots_delivered":{},"runs_player_delivered":{},)"
        R"("runs_bots_died":{},"real_time_factor":{:.1f}}})",
        level, Kind(), Runs(), Count("win"), WinRate(), MedianGameSeconds(), Count("time_up"), Count("player_died"),
        Count("timeout"), Count("error"), RunsWithBotDeliveries(), RunsWithPlayerDeliveries(), RunsWithBotDeaths(),
        RealTimeFactor());
}

std::string RunSummary::Kind() const {
    // A run that did not start may have no kind, so the first result that has one speaks for all.
    for (const auto& r : _runs) {
        if (!r.Kind.empty()) return r.Kind;
    }
    return "";
}

std::string RunSummary::ToLine() const {
    const std::string level = _runs.empty() ? "?" : _runs.front().Level;
    const std::string kind = Kind();
    const std::string head = fmt::format(
        "{}{}: {} runs, win rate {:.0f}% ({} won, {} time up, {} player died, {} timeout, {} error), median {:.1f} "
        "game s",
        level, kind.empty() ? "" : " (" + kind + ")", Runs(), WinRate() * 100.0, Count("win"), Count("time_up"),
        Count("player_died"), Count("timeout"), Count("error"), MedianGameSeconds());
    // only a hunt has bots and deliveries to speak of
    if (kind == "prank" || kind == "valentine") return fmt::format("{}; {:.0f}x real time", head, RealTimeFactor());
    return fmt::format("{}; bots delivered in {}, player delivered in {}, bots died in {}; {:.0f}x real time", head,
                       RunsWithBotDeliveries(), RunsWithPlayerDeliveries(), RunsWithBotDeaths(), RealTimeFactor());
}
