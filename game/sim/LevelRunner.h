#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// One headless play of a level, as the simulator runs it.
struct LevelRunOptions {
    // "Level_<zone>_<level>": the zone and level the save record is set to before the game
    // scene loads, so the game manager loads exactly this content.
    std::string Level = "Level_0_0";
    // The map picked in the map list (GameContext::MapId) when the game scene loads: the mission
    // plays that map's row of the level catalogue (8, the Valentine map, plays Action rows).
    int MapId = 0;
    // Play whatever the stored progress says is next (the zone's current level) instead of
    // putting the record on Level: a campaign goes on from where the player is.
    bool FromStoredProgress = false;
    std::uint64_t Seed = 7;
    bool Autopilot = false;
    // Game seconds after which the run stops as a timeout.
    double MaxSeconds = 600.0;
    // The settings store's folder; empty: a fresh temporary folder, removed afterwards, so a
    // simulation never touches a player's progress.
    std::filesystem::path DataDir;
    // The content folder; empty: the engine's default lookup.
    std::filesystem::path ContentDir;
    // Where built navmeshes are kept between runs; empty: beside the store.
    std::filesystem::path NavCacheDir;
    // When set, gets one line per event of the run (pick-ups, deliveries, deaths, the
    // autopilot's changes of mind), each with the game time: for finding out why a run went
    // the way it went.
    std::function<void(const std::string&)> Trace;
};

struct LevelRunResult {
    std::string Level;
    // What the content is: "hunt" (items delivered to the target), "prank" (an item thrown at a
    // target past the family) or "valentine" (a box pushed onto the Valentine table).
    std::string Kind;
    std::uint64_t Seed = 0;
    // "win", "time_up", "player_died", "timeout", or "error" (the level did not start; see Error)
    std::string Outcome;
    std::string Error;
    double GameSeconds = 0.0;
    double WallMs = 0.0;
    int Delivered = 0;
    int MaxItem = 0;
    int ByPlayer = 0;
    int ByBots = 0;
    int BotsAlive = 0;
    int BotsDead = 0;
    int PlayerDeaths = 0;
};

// Plays a level headless as fast as it goes: a LevelSession (the headless host, the game's boot,
// the game scene loaded), the autopilot put on the player when asked for, touch to
// play, then fixed frames of 1/60 s (physics at 50 Hz) until the level is won, the time is up, the
// player dies, or MaxSeconds of game time passed. A hunt is won when the target is full, a prank
// level when the thrown item hits its target, the Valentine level when the box breaks the table.
class LevelRunner {
public:
    LevelRunner() = delete;

    static constexpr float FrameSeconds = 1.f / 60.f;

    static LevelRunResult Run(const LevelRunOptions& options);
    // `runs` runs with the seeds Seed, Seed + 1, ...; each result goes to `onResult` as it comes.
    // The runs share one navmesh cache (a temporary folder unless NavCacheDir is given).
    static std::vector<LevelRunResult> RunSeeds(const LevelRunOptions& options, int runs,
                                                const std::function<void(const LevelRunResult&)>& onResult = {});

    // The result as one JSON line: {"level", "kind", "seed", "outcome", "game_seconds", "wall_ms",
    // "delivered", "max_item", "by_player", "by_bots", "bots_alive", "bots_dead", "player_deaths"}.
    static std::string ToJson(const LevelRunResult& result);
    // The result as one line for people.
    static std::string ToLine(const LevelRunResult& result);

    // "Level_3_7" -> zone 3, level 7; false for any other shape.
    static bool ParseLevelName(const std::string& name, int& zone, int& level);
};
