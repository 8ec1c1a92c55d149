// The first-play tutorial before the start countdown, and the one-time hand hints.

#include <gtest/gtest.h>

#include "HudScene.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/hud/UI_HandTutorial.h"
#include "game/hud/UI_TimerGame.h"
#include "game/hud/UI_TimerStart.h"
#include "game/hud/UI_Tutorial.h"
#include "game/play/Mission.h"

namespace {

using hudtest::HudTest;

// The HUD with its countdown, a mission for it to start, and the tutorial panel with its
// confirm button bound as the scene binds it; each load of the scene "Play" is one play.
struct TutorialTest : HudTest {
    engine::Ref<UI_Tutorial> tutorial;
    engine::Ref<engine::Button> confirm;
    int plays = 0;

    TutorialTest() {
        engine.RegisterScene("Play", [this] {
            ++plays;
            auto& mission = engine::GameObject::Create("Level").AddComponent<Mission>();
            mission.SetEnabled(false);
            mission.TimeMission = 90;
            Load();
            auto& root = engine::GameObject::Create("Tutorial");
            auto& panel = engine::GameObject::Create("Panel");
            panel.transform().SetParent(&root.transform(), false);
            // Hidden before the tutorial component is added, so a panel found shown was opened by
            // something other than this setup.
            panel.SetActive(false);
            auto& button = engine::GameObject::Create("ButtonConfirm");
            button.transform().SetParent(&panel.transform(), false);
            auto& t = root.AddComponent<UI_Tutorial>();
            t.Tutorial = panel;
            auto& b = button.AddComponent<engine::Button>();
            b.onClickCalls.push_back({engine::Ref<engine::Component>(t), "OnClick"});
            // Reassigned on each load, so after a second Play the tests look at the new scene's
            // objects and not at the first one's.
            tutorial = t;
            confirm = b;
        });
    }
    void Play() {
        engine.LoadScene("Play");
        Frames(2);
    }
    static bool Counting() { return UI_TimerStart::Instance().IsCounting(); }
    static bool LevelStarted() { return UI_TimerGame::Instance().IsRunning(); }
};

TEST_F(TutorialTest, IsShownOnAFirstPlayAndItsConfirmBeginsTheCountdownAtOnce) {
    Play();
    EXPECT_TRUE(tutorial->IsShown());
    EXPECT_EQ(tutorial->ConfirmButton(), confirm.Get());
    // Twice as long as the five-second countdown, so one that had begun by itself would have
    // started the level by the checks below.
    Seconds(10);
    EXPECT_TRUE(tutorial->IsShown()) << "it waits for the player";
    EXPECT_FALSE(Counting());
    EXPECT_FALSE(LevelStarted());

    // No frame runs between the click and the checks, so the panel, the saved mark and the
    // countdown must all change within the click itself.
    confirm->Click();
    EXPECT_FALSE(tutorial->IsShown());
    EXPECT_TRUE(ZorvSave::IsFirstTutorial());
    EXPECT_TRUE(Counting());
    EXPECT_TRUE(Shown("StartPanel"));
    Seconds(5);
    Frames(1);
    EXPECT_TRUE(LevelStarted());
}

TEST_F(TutorialTest, OnceConfirmedLaterPlaysCountDownByThemselves) {
    Play();
    confirm->Click();
    Play();
    // Two loads show that the second play has its own scene, so the running countdown below comes
    // from the saved mark and not from the first play's click.
    ASSERT_EQ(plays, 2);
    EXPECT_FALSE(tutorial->IsShown());
    EXPECT_TRUE(Counting());
    Seconds(5);
    Frames(1);
    EXPECT_TRUE(LevelStarted());
}

// Load is not called, so no countdown is set up, and OnClick is called directly because there is
// no button. The mark is still saved.
TEST_F(TutorialTest, WithoutACountdownTheConfirmSaysSoAndStartsNothing) {
    engine::LogCapture log;
    auto& t = engine::GameObject::Create("Tutorial").AddComponent<UI_Tutorial>();
    t.Tutorial = engine::GameObject::Create("Panel");
    Frames(1);
    t.OnClick();
    EXPECT_FALSE(t.IsShown());
    EXPECT_TRUE(ZorvSave::IsFirstTutorial());
    EXPECT_TRUE(log.Contains("UI_Tutorial: no start countdown in the scene to begin"));
    EXPECT_FALSE(UI_TimerStart::HasInstance()) << "none made up";
}

struct HandTutorialTest : HudTest {
    UI_HandTutorial& Hand(int id, float seconds) {
        auto& go = engine::GameObject::Create("Hand");
        // Inactive from the start, so Id and Time are set before the hint first becomes active.
        go.SetActive(false);
        auto& hand = go.AddComponent<UI_HandTutorial>();
        hand.Id = id;
        hand.Time = seconds;
        return hand;
    }
    // Counts 60 frames to the second, rounded to the nearest: 2.9 s is 174 frames, even if the
    // float product falls just short of it.
    void RunSeconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
};

TEST_F(HandTutorialTest, IsShownForItsTimeOnceAndStartsAnewWhenPutAwayEarly) {
    UI_HandTutorial& hand = Hand(3, 3.f);
    engine::GameObject& go = hand.gameObject();
    go.SetActive(true);
    RunSeconds(1.f);
    go.SetActive(false);
    EXPECT_FALSE(ZorvSave::IsHandTutorial(3));
    RunSeconds(5.f);
    go.SetActive(true);
    // Had the first second been kept, the hint would have gone after 2 s of this. The 0.2 s that
    // follow bring it to 3.1 s, just past its time.
    RunSeconds(2.9f);
    EXPECT_TRUE(go.activeSelf()) << "its 3 s start again";
    EXPECT_FALSE(ZorvSave::IsHandTutorial(3));
    RunSeconds(0.2f);
    EXPECT_FALSE(go.activeSelf());
    EXPECT_TRUE(ZorvSave::IsHandTutorial(3));
    EXPECT_FALSE(ZorvSave::IsHandTutorial(4)) << "each hint keeps its own mark";

    // seen: it goes at once whenever it comes back, here or in a later play
    go.SetActive(true);
    EXPECT_FALSE(go.activeSelf());
    // A new object with the same Id is hidden too, so the mark belongs to the Id and not to the
    // object.
    UI_HandTutorial& again = Hand(3, 3.f);
    again.gameObject().SetActive(true);
    EXPECT_FALSE(again.gameObject().activeSelf());
    UI_HandTutorial& other = Hand(4, 3.f);
    other.gameObject().SetActive(true);
    RunSeconds(1.f);
    EXPECT_TRUE(other.gameObject().activeSelf());
}

}  // namespace
