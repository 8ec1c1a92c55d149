#pragma once

#include <string_view>

// Scene names, stored-setting keys of the day marks and countdowns, and fixed economy amounts.
namespace Constants {

inline constexpr std::string_view MenuScene = "MenuScene";
inline constexpr std::string_view GameScene = "GameScene";
inline constexpr std::string_view LoadingScene = "LoadingScene";
inline constexpr std::string_view SplashScene = "SplashScene";

inline constexpr std::string_view DailyRewardKey = "daily_reward_key";
inline constexpr int DiamondBonusVideoAds = 1;
inline constexpr std::string_view DailyFreeWheelKey = "daily_free_wheel_key";
inline constexpr std::string_view SpinFreeTimeKey = "spin_time_key";
// Seconds from a used free spin to the next one (30 minutes).
inline constexpr int TimeSpinFreeKey = 1800;
// Seconds added to the level timer when the player takes the extra time at time-up.
inline constexpr int AddTimeUpKey = 20;

inline constexpr int GoldLose = 100;
inline constexpr int GoldWin = 400;
inline constexpr int DiamondWin = 1;

inline constexpr int MapValentineId = 8;

}  // namespace Constants
