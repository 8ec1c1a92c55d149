#pragma once

#include <string>
#include <vector>

#include "engine/sdk/Analytics.h"

// The game's own analytics events. Each one goes to the analytics service inside an error
// guard: a failure is written to the debug log as its message and goes no further. The events
// marked "ready only" are dropped while analytics is not ready (FirebaseExecute).
class GameAnalytic {
public:
    static void Play(int zone, int level);    // "Play_<zone>_<level>"
    static void Lose(int zone, int level);    // "Lose_<zone>_<level>"
    static void WatchAds(int id);             // "WatchAds", "AdsSuccess" = id
    static void BackFill();                   // "i_backfill"
    static void Collap();                     // "i_collap"
    static void InterShowError();             // "i_inter_error", ready only
    static void InterLoadError();             // "i_inter_load_error", ready only
    static void InterAds();                   // "i_inter", ready only
    static void RewardAds();                  // "i_reward", ready only
    static void InterRewardAds();             // "i_inter_reward", ready only
    static void OpenAds();                    // "i_open_ads", ready only
    static void Rate5();                      // "rate_5"
    static void RateSmall();                  // "rate_small"
    static void AdsBackFillInter();           // "i_back_fill", ready only
    static void AdsBackFillInter_Medium();    // "i_back_fill_m", ready only
    static void AdsBackFillInter_AllPrice();  // "i_back_fill_ap", ready only

    // Any event with parameters, through the same guard (the revenue events of the ads facade).
    static void Log(const std::string& name, std::vector<engine::sdk::AnalyticsParameter> parameters = {},
                    bool readyOnly = false);
};
