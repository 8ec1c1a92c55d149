#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Several levels in a row, as a player plays them: from the stored progress, the autopilot plays
// each level, and on every popup that ends or interrupts it the same button is pressed — the
// rewarded video ("reward": the simulated advertising SDK shows it and pays) or the decline
// button ("decline"). The game scene reloads after each level and the next one is what the
// zone's progress says.
struct CampaignOptions {
    enum class Choice { Reward, Decline };

    int Levels = 1;
    Choice Choose = Choice::Decline;
    std::uint64_t Seed = 7;
    // Game seconds after which a level is given up (reported as "timeout", the campaign ends).
    double MaxSecondsPerLevel = 600.0;
    // A level whose player dies (or whose time runs out) this often takes the decline button
    // from then on, so that a campaign always moves on.
    int MaxRewardsPerLevel = 3;
    std::filesystem::path DataDir;  // empty: a fresh temporary folder
    std::filesystem::path ContentDir;

    static const char* ChoiceName(Choice choice) { return choice == Choice::Reward ? "reward" : "decline"; }
};

struct CampaignLevelResult {
    std::string Level;  // the level played, as it was when it started ("Level_0_3")
    // "win", "time_up" (the level ended by time: the win popup's lose mode), "player_died"
    // (declined the revive: the level is played again), "timeout", "error"
    std::string Outcome;
    std::string Error;
    // The reload after it did not bring a level up (no content for the zone's next level).
    std::string NextLevelError;
    int Gold = 0;      // paid by this level's popups
    int Diamonds = 0;  // paid by this level's popups
    int Revives = 0;   // rewarded revives taken
    int MoreTime = 0;  // rewarded 20 s taken
    double GameSeconds = 0.0;
};

struct CampaignResult {
    std::vector<CampaignLevelResult> Levels;
    int Gold = 0;  // the balances at the end
    int Diamonds = 0;
    int Zone = 0;        // the current zone at the end
    int LevelIndex = 0;  // that zone's next level
    std::string Error;   // when the campaign could not start
};

class CampaignRunner {
public:
    // Plays the campaign; `onLevel` sees each level's result as it ends.
    static CampaignResult Run(const CampaignOptions& options,
                              const std::function<void(const CampaignLevelResult&)>& onLevel = {});

    static std::string ToJson(const CampaignLevelResult& level, CampaignOptions::Choice choice);
    static std::string ToJson(const CampaignResult& result, int levelsAsked);
};
