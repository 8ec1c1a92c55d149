#pragma once

#include "engine/core/Reflection.h"

// The placement code of a rewarded request: reported to analytics with the request and handed
// back to the reward handler, which checks it.
struct AdsRewardID {
    static constexpr int BuySkin = 1;      // the watch buttons of the skin and box shops
    static constexpr int Box = 2;          // no screen passes it
    static constexpr int DailyReward = 3;  // a daily-reward slot
    static constexpr int LuckyWheel = 4;   // the lucky spin's video spin
    static constexpr int ClaimCost = 5;    // the claim-cost popup
    static constexpr int TimeUp = 6;       // the time-up popup
    static constexpr int Revive = 7;       // the lose popup's revive
    static constexpr int WinReward = 8;    // the win popup's bonus
    static constexpr int BoosterMagnet = 9;
    static constexpr int BoosterSpeed = 10;
    static constexpr int FreeEvent = 11;                // the reward-event popup
    static constexpr int ClaimSpecialEventReward = 12;  // the special-event rewards
    static constexpr int UnlockZone = 13;               // a zone slot played with an advertisement
};

// The placement policies of interstitials.
enum class AdsShowType { Direct = 0, Event = 1, Interspersed = 2 };
ZORV_ENUM(AdsShowType, Direct, Event, Interspersed);
