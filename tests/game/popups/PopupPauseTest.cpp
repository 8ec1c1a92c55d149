/*
 * Drives the pause popup through its real buttons and checks the sound switches, closing, and the
 * two ways out of the level. Taps go through the scene fixture's simulated touches, and the
 * results are read back from the saved switches, the icons, the level timer and the count of scene
 * loads. Showing the popup does not stop the game, so time run in these tests also moves the level
 * timer.
 */
#include "game/popups/PopupPause.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/store/SettingsStore.h"
#include "engine/ui/Image.h"
#include "game/hud/UI_TimerGame.h"
#include "game/popups/UI_ButtonRestartLevel.h"
#include "game/save/SoundSwitches.h"
#include "tests/game/popups/PopupScene.h"

using engine::sdk::AdFormat;

namespace {

// Paths start below the Popups container, as At expects; IconOf appends the part that leads to the
// icon.
constexpr const char* kMusic = "PopupPause/Panel/Card/Face/Music/Switch";
constexpr const char* kSound = "PopupPause/Panel/Card/Face/Sound/Switch";

class PopupPauseTest : public popuptest::PopupsTest {
protected:
    std::string IconOf(const char* row) {
        const auto* icon = At(std::string(row) + "/Face/Icon").GetComponent<engine::Image>();
        // A missing image gives a text that matches no icon, so the comparison fails readably
        // instead of dereferencing null.
        return icon ? icon->sprite.name : "(none)";
    }
};

TEST_F(PopupPauseTest, OpensWithEachSwitchShowingItsSettingAndTheSwitchesTurnThemOffAndOn) {
    // Opposite settings, so a switch that showed the other one's setting would be noticed.
    SoundSwitches::MusicOff();
    SoundSwitches::SoundOn();
    PopupPause::Instance().Show();
    EXPECT_EQ(IconOf(kMusic), "icon_music_off");
    EXPECT_EQ(IconOf(kSound), "icon_sound_on");
    Run(0.3f);

    ASSERT_TRUE(Tap(kMusic));
    EXPECT_TRUE(SoundSwitches::IsMusicOn());
    EXPECT_EQ(IconOf(kMusic), "icon_music_on");
    ASSERT_TRUE(Tap(kSound));
    EXPECT_FALSE(SoundSwitches::IsSoundOn());
    EXPECT_EQ(IconOf(kSound), "icon_sound_off");
    // A second tap turns the music back off, showing that the switch toggles rather than only
    // turning on.
    ASSERT_TRUE(Tap(kMusic));
    EXPECT_FALSE(SoundSwitches::IsMusicOn());
    EXPECT_EQ(IconOf(kMusic), "icon_music_off");
}

TEST_F(PopupPauseTest, PlayGoesOnUnderItAndResumeClosesIt) {
    UI_TimerGame& timer = UI_TimerGame::Instance();
    timer.Show(30);
    PopupPause::Instance().Show();
    // 41 frames of 0.05 s, enough for two whole seconds: 30 becomes 28.
    Run(2.05f);
    EXPECT_EQ(timer.MaxTime, 28) << "the level timer runs on";
    ASSERT_TRUE(Tap("PopupPause/Panel/Card/Face/ButtonResume"));
    EXPECT_FALSE(PopupPause::Instance().PopupBase->IsShow);
    // IsShow drops at once, but the panel stays active until its closing animation ends, hence the
    // wait before looking at it.
    Run(0.6f);
    EXPECT_FALSE(Shown("PopupPause/Panel")) << "gone once its animation ended";
    EXPECT_EQ(loads, 0);
}

struct LeaveCase {
    const char* name;
    const char* button;
    // Whether the button shows an interstitial on its way to the reload.
    bool interstitial;
};

class PauseWayOut : public PopupPauseTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PauseWayOut, ReloadsTheScene) {
    const LeaveCase& c = GetParam();
    ZoneModels::PassLevel(0, 0);  // interstitials come from the second level on
    PopupPause::Instance().Show();
    Run(0.3f);
    ASSERT_TRUE(Tap(c.button));
    EXPECT_EQ(loads, 1);
    // Both buttons are tried on a level where interstitials are allowed, so their absence for Home
    // comes from the button and not from the level.
    EXPECT_EQ(sdk().ShowingFormat() == AdFormat::Interstitial, c.interstitial);
    EXPECT_EQ(ZoneModels::GetLevelId(0), 1) << "on the same level";
}

INSTANTIATE_TEST_SUITE_P(Buttons, PauseWayOut,
                         ::testing::Values(LeaveCase{"Home", "PopupPause/Panel/Card/Face/ButtonHome", false},
                                           LeaveCase{"Restart", "PopupPause/Panel/Card/Face/ButtonRestart", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupPauseTest, TheRestartButtonMarksItsFirstShowing) {
    // Still 0 although the scene is loaded: the mark is made when the popup is shown, not when it
    // is created.
    EXPECT_EQ(engine::Prefs::GetInt(UI_ButtonRestartLevel::RestartLevelHandKey), 0);
    PopupPause::Instance().Show();
    Frame();
    EXPECT_EQ(engine::Prefs::GetInt(UI_ButtonRestartLevel::RestartLevelHandKey), 1);
}

}  // namespace
