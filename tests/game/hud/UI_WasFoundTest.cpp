/*
 * Checks the found notice by calling Show on the HUD's instance and stepping frames up to and just
 * past its two seconds, which start again when another name comes in.
 */
#include <gtest/gtest.h>

#include "HudScene.h"
#include "game/hud/UI_WasFound.h"

namespace {

using hudtest::HudTest;

TEST_F(HudTest, FoundNoticeShowsTheNameForTwoSeconds) {
    Load();
    Frames(1);
    UI_WasFound::Instance().Show("Rex");
    EXPECT_TRUE(Shown("FoundPanel"));
    EXPECT_EQ(TextOf("FoundPanel/Text"), "<color=yellow>Rex</color> WAS FOUND");
    EXPECT_EQ(Object("FoundPanel/Text").GetComponent<engine::Text>()->PlainText(), "Rex WAS FOUND");
    // At 60 frames a second this is just under two seconds; the two frames after it make the full
    // 120.
    Frames(118);
    EXPECT_TRUE(Shown("FoundPanel"));
    Frames(2);
    EXPECT_FALSE(Shown("FoundPanel"));
}

TEST_F(HudTest, ASecondNameWithinTwoSecondsReplacesTheFirstAndKeepsTheNoticeUp) {
    Load();
    Frames(1);
    UI_WasFound::Instance().Show("Rex");
    Seconds(1);
    UI_WasFound::Instance().Show("Mia");
    EXPECT_EQ(TextOf("FoundPanel/Text"), "<color=yellow>Mia</color> WAS FOUND");
    // the first name's two seconds are over; the notice stays for the second name's
    Frames(90);
    EXPECT_TRUE(Shown("FoundPanel"));
    EXPECT_EQ(TextOf("FoundPanel/Text"), "<color=yellow>Mia</color> WAS FOUND");
    // With the 90 frames above, this is 121 since the second name, one past its two seconds.
    Frames(31);
    EXPECT_FALSE(Shown("FoundPanel"));

    // and a later name shows it again
    UI_WasFound::Instance().Show("Zed");
    EXPECT_TRUE(Shown("FoundPanel"));
    Seconds(2);
    Frames(1);
    EXPECT_FALSE(Shown("FoundPanel"));
}

}  // namespace
