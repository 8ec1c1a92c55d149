// The game scene as committed, from the start screen's button to the popups that end a level
// and the reload that follows them: the win through the rating prompt, a death, the time
// running out.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/hud/UI_TimerGame.h"
#include "game/play/GameManager.h"
#include "game/play/Mission.h"
#include "game/play/P_Controller.h"
#include "game/popups/PopupLose.h"
#include "game/popups/PopupPause.h"
#include "game/popups/PopupRate.h"
#include "game/popups/PopupTimeUp.h"
#include "game/popups/PopupWin.h"
#include "game/popups/UI_ButtonTouchToPlay.h"
#include "game/save/GameModels.h"
#include "game/save/GameSave.h"
#include "game/save/ZoneModels.h"
#include "game/sim/LevelRunner.h"
#include "game/sim/LevelSession.h"
#include "game/sim/autopilot/P_Autopilot.h"

namespace {

// The seed matters most to the win test, which needs one on which the autopilot wins. The other
// tests bring about their ending themselves, so they don't depend on how the hunt goes.
LevelRunOptions Level00(std::uint64_t seed) {
    LevelRunOptions options;
    options.Level = "Level_0_0";
    options.Seed = seed;
    return options;
}

// The condition is tested before each tick and once more after the last, so one that already holds
// costs no frame and one met on the final frame still counts. The limit is in simulated seconds,
// cut down to whole frames.
bool TickUntil(LevelSession& session, const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / LevelRunner::FrameSeconds); ++i) {
        if (done()) return true;
        session.Tick();
    }
    return done();
}

// The condition never holds, so every frame is played. As the frame count is cut down, a wait can
// fall a frame short; waits around a deadline therefore need some margin on both sides.
void Ticks(LevelSession& session, float seconds) {
    TickUntil(
        session, [] { return false; }, seconds);
}

// Clicks the button at `path` below the popup's root, as a tap on it would.
void Click(engine::Component& popup, const std::string& path) {
    // The path follows the object names in the committed scene, so renaming or moving a button
    // there breaks the lookup. An inactive button fails too, since a player couldn't tap it.
    engine::Transform* t = popup.transform().Find(path);
    ASSERT_NE(t, nullptr) << path;
    ASSERT_TRUE(t->gameObject().activeInHierarchy()) << path;
    engine::Button* button = t->gameObject().GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    button->Click();
}

// A null popup counts as not shown, which lets the waits poll this on every frame.
bool IsShown(const Pellan::PopupBase* popup) {
    return popup && popup->IsShow;
}

TEST(PopupsE2E, AWonLevelGoesThroughTheRatingAndTheWinPopupToTheNextLevel) {
    LevelSession session(Level00(8));
    ASSERT_TRUE(session.Ok()) << session.Error();
    P_Autopilot::AddTo(P_Controller::Instance());
    // Taken before play so that the reward is checked as a difference, whatever the save starts
    // with.
    const int gold = GameModels::GetData().Gold, diamonds = GameModels::GetData().Diamond;
    ASSERT_TRUE(session.TouchToPlay());
    EXPECT_FALSE(GameManager::Instance().Menu->activeInHierarchy()) << "the start screen's button played";

    // Waits for the rating and not the win popup, because the rating comes first and holds the
    // other back until a star is clicked.
    ASSERT_TRUE(TickUntil(
        session, [] { return IsShown(PopupRate::Instance().PopupBase.Get()); }, 180.f))
        << "the level was not won";
    EXPECT_TRUE(Mission::Instance().IsWin());
    EXPECT_FALSE(IsShown(PopupWin::Instance().PopupBase.Get())) << "the rating first";
    Click(PopupRate::Instance(), "Panel/Card/Face/Stars/Star_3");
    Ticks(session, 0.4f);
    ASSERT_TRUE(IsShown(PopupWin::Instance().PopupBase.Get()));
    // The reward and the step to level 1 are already in the save while the win popup is open,
    // before any of its buttons is pressed.
    EXPECT_EQ(GameModels::GetData().Gold, gold + 400);
    EXPECT_EQ(GameModels::GetData().Diamond, diamonds + 1);
    EXPECT_EQ(ZoneModels::GetLevelId(0), 1);

    Ticks(session, 3.1f);
    // Mission::HasInstance() is true before the reload as well, so it proves nothing alone. This
    // reference to the old mission must be taken before the click: the reload is done when it has
    // gone empty and a new instance exists.
    const engine::Ref<Mission> played(Mission::Instance());
    Click(PopupWin::Instance(), "Panel/ButtonNoThanks");
    ASSERT_TRUE(TickUntil(
        session, [&] { return !played && Mission::HasInstance(); }, 2.f))
        << "the scene reloaded";
    EXPECT_NE(engine::GameObject::Find("Level_0_1"), nullptr) << "the zone's next level";
    EXPECT_TRUE(GameManager::Instance().Menu->activeInHierarchy()) << "on the start screen again";
    EXPECT_FALSE(IsShown(PopupWin::Instance().PopupBase.Get()));
    EXPECT_TRUE(GameSave::IsRate());
}

TEST(PopupsE2E, TwoSecondsAfterThePlayerDiesTheLosePopupOffersTheRevive) {
    LevelSession session(Level00(3));
    ASSERT_TRUE(session.Ok()) << session.Error();
    ASSERT_TRUE(session.TouchToPlay());
    Ticks(session, 1.f);
    // Killed directly, so the test needs no monster to reach the player.
    P_Controller::Instance().Death();
    // 1.9 s and then 0.2 s more put the two checks at about 1.9 s and 2.1 s, on either side of the
    // two-second delay.
    Ticks(session, 1.9f);
    EXPECT_FALSE(IsShown(PopupLose::Instance().PopupBase.Get()));
    Ticks(session, 0.2f);
    ASSERT_TRUE(IsShown(PopupLose::Instance().PopupBase.Get()));
    const engine::Ref<Mission> played(Mission::Instance());
    Click(PopupLose::Instance(), "Panel/ButtonNoThanks");
    ASSERT_TRUE(TickUntil(
        session, [&] { return !played && Mission::HasInstance(); }, 2.f))
        << "the scene reloaded";
    // A death doesn't advance the zone, so the reload brings back Level_0_0, where a win leads to
    // Level_0_1.
    EXPECT_NE(engine::GameObject::Find("Level_0_0"), nullptr) << "the same level again";
    EXPECT_FALSE(IsShown(PopupLose::Instance().PopupBase.Get()));
}

TEST(PopupsE2E, TheLevelTimerRunningOutOpensTheTimeUpPopup) {
    LevelSession session(Level00(3));
    ASSERT_TRUE(session.Ok()) << session.Error();
    ASSERT_TRUE(session.TouchToPlay());
    // The time is shortened only once the countdown is over and the level's timer is running.
    ASSERT_TRUE(TickUntil(
        session, [] { return UI_TimerGame::Instance().IsRunning(); }, 10.f));
    // MaxTime is itself the time left, counted down as the level runs: set to 2, it reaches 0
    // within the 3 s allowed below, which spares playing the level's full time.
    UI_TimerGame::Instance().MaxTime = 2;
    ASSERT_TRUE(TickUntil(
        session, [] { return IsShown(PopupTimeUp::Instance().PopupBase.Get()); }, 3.f));
    EXPECT_EQ(UI_TimerGame::Instance().MaxTime, 0);
}

TEST(PopupsE2E, TheStartScreensHintComesThreeTenthsOfASecondAfterTheScreen) {
    LevelSession session(Level00(3));
    ASSERT_TRUE(session.Ok()) << session.Error();
    // Home from the pause popup: the scene anew, its start screen's first frame.
    PopupPause::Instance().OnClickHome();
    // The button and its hint have to be looked up after this tick, as going home replaces the
    // scene they belong to.
    session.Tick();
    ASSERT_TRUE(UI_ButtonTouchToPlay::HasInstance());
    engine::Ref<engine::GameObject> hint = UI_ButtonTouchToPlay::Instance().Touch;
    ASSERT_TRUE(hint);
    EXPECT_FALSE(hint->activeSelf());
    // 0.25 s keeps the hint hidden and another 0.1 s makes 0.35 s, so the two checks enclose the
    // 0.3 s delay.
    Ticks(session, 0.25f);
    EXPECT_FALSE(hint->activeSelf());
    Ticks(session, 0.1f);
    EXPECT_TRUE(hint->activeSelf());
}

}  // namespace
