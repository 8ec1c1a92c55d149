/*
 * Pins scene names, storage keys and amounts to literal values, so a change to any constant listed
 * here fails the test.
 */
#include "game/foundation/Constants.h"

#include <gtest/gtest.h>

namespace {

TEST(ConstantsTest, ScenesKeysAndAmounts) {
    EXPECT_EQ(Constants::MenuScene, "MenuScene");
    EXPECT_EQ(Constants::GameScene, "GameScene");
    EXPECT_EQ(Constants::LoadingScene, "LoadingScene");
    EXPECT_EQ(Constants::SplashScene, "SplashScene");
    EXPECT_EQ(Constants::DailyRewardKey, "daily_reward_key");
    EXPECT_EQ(Constants::DailyFreeWheelKey, "daily_free_wheel_key");
    EXPECT_EQ(Constants::SpinFreeTimeKey, "spin_time_key");
    // A number despite the Key in its name, as AddTimeUpKey is too, unlike the text keys above.
    EXPECT_EQ(Constants::TimeSpinFreeKey, 1800);
    EXPECT_EQ(Constants::DiamondBonusVideoAds, 1);
    EXPECT_EQ(Constants::AddTimeUpKey, 20);
    EXPECT_EQ(Constants::GoldLose, 100);
    EXPECT_EQ(Constants::GoldWin, 400);
    EXPECT_EQ(Constants::DiamondWin, 1);
    EXPECT_EQ(Constants::MapValentineId, 8);
}

}  // namespace
