#include <string>

#include <gtest/gtest.h>

#include "HudScene.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RichText.h"
#include "game/hud/UI_Chat.h"
#include "game/hud/UI_TimerGame.h"
#include "game/hud/UI_TimerStart.h"
#include "game/play/Mission.h"

namespace {

using hudtest::HudTest;

constexpr int kLevelSeconds = 90;

// The mission of the level, without its first-frame set-up (it needs a whole level): the
// countdown only has to find it and start it, and a started mission shows the level timer.
struct TimerStartTest : HudTest {
    static void MakeMission() {
        auto& mission = engine::GameObject::Create("Level").AddComponent<Mission>();
        mission.SetEnabled(false);
        mission.TimeMission = kLevelSeconds;
    }
    // The level and the HUD, the waiting room's chat open.
    void Build() {
        MakeMission();
        Load();
        UI_Chat::Instance().Show();
    }
    static bool MissionStarted() { return UI_TimerGame::Instance().IsRunning(); }
    static std::string Countdown(const char* clock) { return std::string("Game will start in <color=yellow>") + clock; }
};

TEST_F(TimerStartTest, CountsDownOncePerSecondOfGameTimeThenStartsTheMission) {
    ZorvSave::SetFirstTutorial();
    Build();
    Frames(1);
    EXPECT_TRUE(Shown("StartPanel"));
    EXPECT_EQ(TextOf("StartPanel/Text"), Countdown("00:05"));
    // the colour is left open: the whole time reads yellow
    const auto runs = engine::RichText::Parse(TextOf("StartPanel/Text"), {});
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].text, "00:05");
    EXPECT_EQ(runs[1].color, *engine::RichText::ParseColor("yellow"));

    for (const char* clock : {"00:04", "00:03", "00:02", "00:01"}) {
        SCOPED_TRACE(clock);
        Frames(58);
        EXPECT_NE(TextOf("StartPanel/Text"), Countdown(clock)) << "stepped early";
        Frames(2);
        EXPECT_EQ(TextOf("StartPanel/Text"), Countdown(clock));
        EXPECT_TRUE(UI_TimerStart::Instance().IsCounting());
        EXPECT_FALSE(MissionStarted());
    }
    Frames(58);
    EXPECT_FALSE(MissionStarted());
    Frames(2);
    EXPECT_EQ(TextOf("StartPanel/Text"), Countdown("00:00"));
    EXPECT_FALSE(Shown("StartPanel"));
    EXPECT_TRUE(MissionStarted());
    EXPECT_EQ(UI_TimerGame::Instance().MaxTime, kLevelSeconds);
    EXPECT_FALSE(Shown("ChatPanel")) << "the chat ends with the waiting room";
    EXPECT_EQ(UI_TimerStart::Instance().TimeStart, 0);

    // it ran once: nothing more happens
    UI_Chat::Instance().Show();
    Seconds(3);
    EXPECT_TRUE(Shown("ChatPanel"));
    EXPECT_EQ(UI_TimerStart::Instance().TimeStart, 0);
    EXPECT_FALSE(UI_TimerStart::Instance().IsCounting());
}

// Hiding the panel first is safe even when the panel is the countdown's own object, whose
// routines end as it goes inactive: the last pass still starts the level.
TEST_F(TimerStartTest, APanelOnItsOwnObjectGoesAndTheLevelStillStarts) {
    ZorvSave::SetFirstTutorial();
    MakeMission();
    engine::GameObject& go = engine::GameObject::Create("Countdown");
    auto& countdown = go.AddComponent<UI_TimerStart>();
    countdown.Panel = &go;
    countdown.TimeStart = 1;
    Frames(1);
    Seconds(1);
    Frames(1);
    EXPECT_FALSE(go.activeSelf());
    EXPECT_TRUE(countdown.IsDone());
    EXPECT_TRUE(MissionStarted());
}

TEST_F(TimerStartTest, StepsFollowScaledGameTime) {
    ZorvSave::SetFirstTutorial();
    Build();
    engine::Time::SetTimeScale(0.5f);
    Frames(1);
    Seconds(1);
    EXPECT_EQ(TextOf("StartPanel/Text"), Countdown("00:05"));
    Seconds(1);
    EXPECT_EQ(TextOf("StartPanel/Text"), Countdown("00:04"));
    engine::Time::SetTimeScale(1.f);
}

TEST_F(TimerStartTest, OnAFirstPlayWaitsForTheTutorialToBeginIt) {
    Build();
    Seconds(10);
    EXPECT_FALSE(Shown("StartPanel"));
    EXPECT_FALSE(MissionStarted());
    EXPECT_EQ(UI_TimerStart::Instance().TimeStart, 5);

    UI_TimerStart::Instance().Show();
    EXPECT_TRUE(Shown("StartPanel"));
    EXPECT_EQ(TextOf("StartPanel/Text"), Countdown("00:05"));
    Seconds(5);
    Frames(1);
    EXPECT_TRUE(MissionStarted());
    EXPECT_FALSE(Shown("StartPanel"));
}

TEST_F(TimerStartTest, ShowAgainRestartsTheCountdownInsteadOfRunningTwo) {
    ZorvSave::SetFirstTutorial();
    Build();
    Frames(1);
    Frames(30);
    UI_TimerStart::Instance().Show();
    Frames(45);
    EXPECT_EQ(TextOf("StartPanel/Text"), Countdown("00:05"));
    Frames(16);
    EXPECT_EQ(TextOf("StartPanel/Text"), Countdown("00:04"));
    EXPECT_TRUE(Shown("ChatPanel"));
    Seconds(4);
    Frames(1);
    EXPECT_TRUE(MissionStarted());
    EXPECT_FALSE(Shown("ChatPanel"));
}

TEST_F(TimerStartTest, ActionLevelStartsOnTheFirstFrameWithoutCountdown) {
    ZorvSave::SetFirstTutorial();
    GameContext::MapId = 8;  // the Valentine map: its levels are Action levels
    Build();
    Frames(1);
    EXPECT_TRUE(MissionStarted());
    EXPECT_FALSE(Shown("StartPanel"));
    EXPECT_EQ(TextOf("StartPanel/Text"), "");
    EXPECT_FALSE(Shown("ChatPanel"));
    EXPECT_EQ(UI_TimerStart::Instance().TimeStart, 5);
}

TEST_F(TimerStartTest, WithoutAMissionLogsAndStartsNothing) {
    ZorvSave::SetFirstTutorial();
    Load();
    engine::LogCapture log;
    Frames(1);
    Seconds(5);
    Frames(1);
    EXPECT_FALSE(Mission::HasInstance());
    EXPECT_TRUE(log.Contains("UI_TimerStart: no mission in the scene to start"));
}

}  // namespace
