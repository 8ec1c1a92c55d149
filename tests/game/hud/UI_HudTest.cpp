/*
 * Checks that one ShowCost call switches both currency displays together, and that destroying one
 * of them does not keep the call from reaching the other.
 */
#include <gtest/gtest.h>

#include "HudScene.h"
#include "game/hud/UI_Hud.h"

namespace {

using hudtest::HudTest;

TEST_F(HudTest, ShowCostShowsAndHidesEveryCurrencyDisplay) {
    Load();
    UI_Hud::Instance().ShowCost(false);
    EXPECT_FALSE(Shown("Gold"));
    EXPECT_FALSE(Shown("Diamond"));
    UI_Hud::Instance().ShowCost(true);
    EXPECT_TRUE(Shown("Gold"));
    EXPECT_TRUE(Shown("Diamond"));

    // a display gone from the scene is passed over
    engine::DestroyImmediate(Object("Gold"));
    UI_Hud::Instance().ShowCost(false);
    EXPECT_FALSE(Shown("Diamond"));
}

}  // namespace
