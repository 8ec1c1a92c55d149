#pragma once

#include <vector>

#include "game/save/ZorvConfig.h"

// The reward of one day of the seven-day program.
struct DailyRewardConfig {
    int Day = 0;  // 1 to 7
    int Gold = 0;
    int Diamond = 0;
};

// The seven-day reward table and the player's daily progress. The program runs once: missed
// days stay claimable, and after day 7 it is over for good.
class DailyRewardModels {
public:
    static const std::vector<DailyRewardConfig>& DataList();

    static const DailyRewardConfig* GetConfig(int day);
    // Opens one more day, up to the last. Saves.
    static void NextDay();
    // Marks the day claimed. Saves.
    static void Claim(int day);
    static bool IsClaimed(int day);
    // The day is open and not claimed yet.
    static bool IsCanClaim(int day);
    // Every day has been opened.
    static bool IsEndDailyReward();

    static ::DailyRewardData& GetData();
};
