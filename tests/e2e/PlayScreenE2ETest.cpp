// The committed game scene's play screen: the first play's tutorial before the countdown, the
// start menu's boosters, and the play interface's buttons and keys.
#include <functional>

#include <gtest/gtest.h>

#include "engine/character/ThirdPersonCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/FakeInput.h"
#include "engine/ui/Button.h"
#include "game/hud/UI_ButtonCameraView.h"
#include "game/hud/UI_TimerGame.h"
#include "game/hud/UI_TimerStart.h"
#include "game/hud/UI_Tutorial.h"
#include "game/play/GameManager.h"
#include "game/play/P_Body.h"
#include "game/play/P_Controller.h"
#include "game/play/P_Magnet.h"
#include "game/play/P_Speed.h"
#include "game/play/UI_BoosterMagnet.h"
#include "game/popups/UI_ButtonTouchToPlay.h"
#include "game/save/BoosterModels.h"
#include "game/save/ZorvSave.h"
#include "game/sim/LevelRunner.h"
#include "game/sim/LevelSession.h"
#include "tests/support/TempDir.h"

namespace {

// Sessions given the same dataDir share one save. With the default, the tests below rely on a
// first play's state: tutorial unconfirmed, one magnet in stock.
LevelRunOptions Level00(const std::filesystem::path& dataDir = {}) {
    LevelRunOptions options;
    options.Level = "Level_0_0";
    options.Seed = 5;
    options.DataDir = dataDir;
    return options;
}

// Rounds to the nearest whole frame, because the division can land just under one: a quotient of
// 191.9999 gives 192 frames here, where a plain cast would give 191.
void Ticks(LevelSession& session, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / LevelRunner::FrameSeconds + 0.5f); ++i) session.Tick();
}

// Returns a reference, so a missing tutorial can't be handed back as null: the failure is recorded
// and a component on a placeholder object stands in, letting the caller run on to its own checks.
UI_Tutorial& Tutorial() {
    UI_Tutorial* tutorial = engine::FindObjectOfType<UI_Tutorial>();
    EXPECT_NE(tutorial, nullptr) << "the play interface has the tutorial";
    return tutorial ? *tutorial : engine::GameObject::Create("(none)").AddComponent<UI_Tutorial>();
}

// The start screen's button clicked as a tap would, and the frame after it.
void ClickTouchToPlay(LevelSession& session) {
    // A failed ASSERT returns from this helper alone; the calling test carries on after it.
    ASSERT_TRUE(UI_ButtonTouchToPlay::HasInstance());
    engine::Button* button = UI_ButtonTouchToPlay::Instance().gameObject().GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->Click();
    session.Tick();
}

// The level counts as started once its own timer runs. During the countdown of UI_TimerStart this
// is still false.
bool LevelStarted() {
    return UI_TimerGame::Instance().IsRunning();
}

TEST(PlayScreenE2E, TheFirstPlayWaitsOnTheTutorialLaterPlaysCountDownAtOnce) {
    // Declared outside the inner block so that the directory outlives both sessions, while the
    // first session is destroyed before the second one opens on the same save.
    zorv::test::TempDir data;
    {
        LevelSession session(Level00(data.Path()));
        ASSERT_TRUE(session.Ok()) << session.Error();
        ClickTouchToPlay(session);
        UI_Tutorial& tutorial = Tutorial();
        EXPECT_TRUE(tutorial.IsShown());
        // Well past the 3.2 s that the countdown is given further down, so a countdown running
        // unseen behind the tutorial would have started the level by now.
        Ticks(session, 6.f);
        EXPECT_TRUE(tutorial.IsShown());
        EXPECT_FALSE(UI_TimerStart::Instance().IsCounting());
        EXPECT_FALSE(LevelStarted());

        engine::Button* confirm = tutorial.ConfirmButton();
        ASSERT_NE(confirm, nullptr);
        ASSERT_TRUE(confirm->gameObject().activeInHierarchy());
        confirm->Click();
        // No frame passes between the click and these two checks: the click itself must hide the
        // tutorial and start the countdown.
        EXPECT_FALSE(tutorial.IsShown());
        EXPECT_TRUE(UI_TimerStart::Instance().IsCounting());
        Ticks(session, 3.2f);
        EXPECT_TRUE(LevelStarted());
    }
    // Nothing but the data directory links this session to the first, so the confirmed tutorial
    // has to have been saved there.
    LevelSession again(Level00(data.Path()));
    ASSERT_TRUE(again.Ok()) << again.Error();
    ClickTouchToPlay(again);
    EXPECT_FALSE(Tutorial().IsShown());
    EXPECT_TRUE(UI_TimerStart::Instance().IsCounting());
}

TEST(PlayScreenE2E, TheSimulatorConfirmsAFirstPlaysTutorialAsAPlayerWould) {
    LevelSession session(Level00());
    ASSERT_TRUE(session.Ok()) << session.Error();
    // False means the tutorial is still to come. TouchToPlay presses the start button and also
    // confirms the tutorial, which turns the flag true; ClickTouchToPlay above stops with the
    // tutorial open.
    ASSERT_FALSE(ZorvSave::IsFirstTutorial());
    ASSERT_TRUE(session.TouchToPlay());
    EXPECT_TRUE(ZorvSave::IsFirstTutorial());
    EXPECT_FALSE(Tutorial().IsShown());
    EXPECT_TRUE(UI_TimerStart::Instance().IsCounting());
}

TEST(PlayScreenE2E, AStartMenuBoosterTakesOneFromTheStockAndPlays) {
    LevelSession session(Level00());
    ASSERT_TRUE(session.Ok()) << session.Error();
    ASSERT_EQ(BoosterModels::GetData().NumberMagnet, 1) << "the starting kit";
    // The scene can hold several of these buttons, so the start menu's is picked out by IsHome.
    UI_BoosterMagnet* home = nullptr;
    for (UI_BoosterMagnet* button : engine::FindObjectsOfType<UI_BoosterMagnet>())
        if (button->IsHome) home = button;
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->TxtNumberBooster->text, "Booster");
    home->gameObject().GetComponent<engine::Button>()->Click();
    // Checked before any tick: the click alone closes the menu, switches the magnet on and brings
    // the stock from 1 to 0.
    EXPECT_FALSE(GameManager::Instance().Menu->activeInHierarchy());
    EXPECT_TRUE(P_Controller::Instance().CharacterBoosterMagnet->IsMagnet());
    EXPECT_EQ(BoosterModels::GetData().NumberMagnet, 0);
    session.Tick();
    EXPECT_TRUE(Tutorial().IsShown()) << "a first play still shows the tutorial";
}

TEST(PlayScreenE2E, ThePlayInterfacesKeysAndCameraButton) {
    LevelSession session(Level00());
    ASSERT_TRUE(session.Ok()) << session.Error();
    ASSERT_TRUE(session.TouchToPlay());
    P_Controller& player = P_Controller::Instance();
    // Read before any booster is on, since the check after B compares against the normal speed: a
    // speed of 4 would have to become 6.
    const float speed = player.CurrentSpeed;
    engine::FakeInput input;
    // Frames are run through the FakeInput here instead of session.Tick, so that the tapped key
    // reaches the game.
    const auto press = [&](engine::KeyCode key) {
        input.Tap(key);
        input.RunFrames(session.Engine(), 2, LevelRunner::FrameSeconds);
    };
    press(engine::KeyCode::V);
    EXPECT_TRUE(player.CharacterBoosterMagnet->IsMagnet());
    press(engine::KeyCode::B);
    EXPECT_TRUE(player.CharacterBoosterSpeed->IsSpeed());
    EXPECT_FLOAT_EQ(player.CurrentSpeed, speed * 1.5f);
    // V has already switched the magnet on, yet the one from the starting kit is still there,
    // unlike the start menu's booster, which uses it up.
    EXPECT_EQ(BoosterModels::GetData().NumberMagnet, 1) << "keys cost nothing";
    press(engine::KeyCode::F);
    EXPECT_TRUE(player.CharacterBody->IsChangeBody());
    // F is a toggle: the second press undoes the first.
    press(engine::KeyCode::F);
    EXPECT_FALSE(player.CharacterBody->IsChangeBody());

    ASSERT_TRUE(UI_ButtonCameraView::HasInstance());
    UI_ButtonCameraView& view = UI_ButtonCameraView::Instance();
    // Entries 0 and 1 are both read below, so a shorter list has to stop the test here.
    ASSERT_GE(view.CameraDistanceList.size(), 2u);
    EXPECT_FLOAT_EQ(player.CharacterCamera->followDistance, view.CameraDistanceList[0]);
    view.gameObject().GetComponent<engine::Button>()->Click();
    EXPECT_FLOAT_EQ(player.CharacterCamera->followDistance, view.CameraDistanceList[1]);
    // What is saved and shown is the position in CameraDistanceList, not the distance: one click
    // goes from entry 0 to entry 1, and the label reads "1".
    EXPECT_EQ(ZorvSave::GetSettingCameraDistanceIndex(), 1);
    EXPECT_EQ(view.TxtDistance->text, "1");
}

}  // namespace
