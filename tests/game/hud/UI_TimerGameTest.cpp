/*
 * Steps the level countdown through frames and compares the clock text, the callbacks and the
 * logged tick sounds. Show starts a count, Pause holds it, Stop ends it and AddTime starts it
 * again after it has run out. Each full second lowers MaxTime and rewrites the text before the
 * listeners are called. They record the clock they see, so the recorded lists prove the number of
 * calls and their order at once.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HudScene.h"
#include "engine/core/Log.h"
#include "game/foundation/SoundManager.h"
#include "game/hud/UI_TimerGame.h"

namespace {

using hudtest::HudTest;

// The level timer with the scene's sound manager. Effects are switched off (nothing stored
// under "sound") and the manager is told to say so, so every tick asked for shows as a line.
struct TimerGameTest : HudTest {
    engine::LogCapture log;
    int timeUp = 0;
    std::vector<std::string> shownAtTimeUp;
    std::vector<std::string> shownAtTick;

    void SetUp() override {
        engine::GameObject::Create("SoundManager").AddComponent<Pellan::SoundManager>().debugLevel = true;
        Load();
        Frames(1);
        Timer().TimeUpCallback.Add([this] {
            ++timeUp;
            shownAtTimeUp.push_back(Clock());
        });
        Timer().TickCallback.Add([this] { shownAtTick.push_back(Clock()); });
    }

    static UI_TimerGame& Timer() { return UI_TimerGame::Instance(); }
    static std::string Clock() { return TextOf("TimerPanel/Text"); }
    std::size_t TickSounds() const {
        std::size_t n = 0;
        // The comparison yields 0 or 1, so the sum counts only lines that match the tick message
        // exactly.
        for (const auto& line : log.Infos()) n += line == "[SoundManager.class] - Is Sound Off : sfx_tick";
        return n;
    }
};

TEST_F(TimerGameTest, CountsDownTicksInTheLastTenSecondsAndCallsTimeUpOnceAtZero) {
    Timer().Show(12);
    EXPECT_TRUE(Shown("TimerPanel"));
    EXPECT_EQ(Clock(), "00:12");
    // 58 frames stop just short of a second and 2 more cross it, so rounding in the frame times
    // can't decide the result.
    Frames(58);
    EXPECT_EQ(Clock(), "00:12");
    Frames(2);
    EXPECT_EQ(Clock(), "00:11");
    Seconds(1);
    EXPECT_EQ(Clock(), "00:10");
    // Reaching 00:10 is still silent; the first tick comes with 00:09 and the tenth with 00:00.
    EXPECT_EQ(TickSounds(), 0u);

    Seconds(10);
    EXPECT_EQ(Clock(), "00:00");
    EXPECT_EQ(Timer().MaxTime, 0);
    const std::vector<std::string> ticked{"00:09", "00:08", "00:07", "00:06", "00:05",
                                          "00:04", "00:03", "00:02", "00:01", "00:00"};
    EXPECT_EQ(shownAtTick, ticked);
    EXPECT_EQ(TickSounds(), ticked.size());
    EXPECT_EQ(shownAtTimeUp, std::vector<std::string>{"00:00"});
    EXPECT_FALSE(Timer().IsRunning());

    Seconds(5);
    EXPECT_EQ(timeUp, 1);
    EXPECT_EQ(Clock(), "00:00");
    EXPECT_EQ(TickSounds(), ticked.size());
}

TEST_F(TimerGameTest, LongTimesShowMinutes) {
    Timer().Show(125);
    EXPECT_EQ(Clock(), "02:05");
    Seconds(6);
    EXPECT_EQ(Clock(), "01:59");
}

TEST_F(TimerGameTest, PausedStepsPassWithoutEffectAndResumeFromTheShownTime) {
    Timer().Show(10);
    Seconds(5);
    EXPECT_EQ(Clock(), "00:05");
    const std::size_t ticksBefore = shownAtTick.size();
    Timer().Pause(true);
    // The pause lasts longer than the 5 seconds left, so a count still running behind it would
    // reach time-up.
    Seconds(30);
    EXPECT_EQ(Clock(), "00:05");
    EXPECT_EQ(Timer().MaxTime, 5);
    EXPECT_EQ(timeUp, 0);
    EXPECT_EQ(shownAtTick.size(), ticksBefore);

    Timer().Pause(false);
    Seconds(1);
    EXPECT_EQ(Clock(), "00:04");
    Seconds(4);
    EXPECT_EQ(timeUp, 1);
}

TEST_F(TimerGameTest, AddTimeAtTimeUpRestartsFromTheNewTotal) {
    Timer().Show(2);
    Seconds(2);
    ASSERT_EQ(timeUp, 1);
    Seconds(3);  // the time-up choice takes a while
    // The 3 idle seconds are not charged: the count runs from 0 + 20, and its first step a full
    // second later shows 00:19.
    Timer().AddTime(20);
    EXPECT_TRUE(Timer().IsRunning());
    Frames(58);
    EXPECT_EQ(Clock(), "00:00");  // the old text until the first step
    Frames(2);
    EXPECT_EQ(Clock(), "00:19");
    Seconds(19);
    EXPECT_EQ(timeUp, 2);
}

TEST_F(TimerGameTest, AddTimeFromInsideTheTimeUpListenerKeepsTheFreshCountdown) {
    // AddTime runs while the time-up call is still in progress, so the ending countdown must not
    // clear the new one when the listeners return.
    Timer().TimeUpCallback.Add([] { UI_TimerGame::Instance().AddTime(20); });
    Timer().Show(1);
    Seconds(1);
    ASSERT_EQ(timeUp, 1);
    EXPECT_TRUE(Timer().IsRunning());
    Seconds(1);
    EXPECT_EQ(Clock(), "00:19");
}

TEST_F(TimerGameTest, ShowAgainReplacesTheRunningCountdown) {
    Timer().Show(30);
    Frames(30);
    // The first count is half a second into its step. If it went on beside the new one, both would
    // step within the next second and the clock would show 00:08.
    Timer().Show(10);
    Seconds(1);
    EXPECT_EQ(Clock(), "00:09");
    EXPECT_EQ(Timer().MaxTime, 9);
}

TEST_F(TimerGameTest, StopFreezesTheDisplay) {
    Timer().Show(30);
    Seconds(2);
    Timer().Stop();
    Seconds(5);
    EXPECT_EQ(Clock(), "00:28");
    EXPECT_FALSE(Timer().IsRunning());
}

}  // namespace
