// The lose and time-up popups, the rating prompt between a level's end and the win popup, and
// what every end popup shares: the delayed decline button, the reward handler that acts on its
// own placement only, and the reload that ends them all.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "game/ads/AdsRewardID.h"
#include "game/hud/UI_TimerGame.h"
#include "game/play/P_Controller.h"
#include "game/popups/PopupLose.h"
#include "game/popups/PopupRate.h"
#include "game/popups/PopupTimeUp.h"
#include "game/popups/PopupWin.h"
#include "game/save/GameSave.h"
#include "tests/game/popups/PopupScene.h"

using engine::sdk::AdFormat;
using GameEnum::EndGameType;

namespace {

using EndPopupsTest = popuptest::PopupsTest;

// Opening each end popup: how long its decline button waits (none: shown from the start).
struct DeclineCase {
    const char* name;
    std::function<void()> open;
    const char* button;
    // Zero skips the checks for a hidden button and expects it right after opening.
    float seconds;
};

class DeclineButton : public popuptest::PopupsTest, public ::testing::WithParamInterface<DeclineCase> {};

TEST_P(DeclineButton, ComesOnlyAfterItsDelay) {
    const DeclineCase& c = GetParam();
    c.open();
    // Frames last 0.05 s, so a 3 s delay is checked after 58 frames (2.9 s) and again after 61
    // (3.05 s). The margins keep rounding of the frame count from deciding the result.
    if (c.seconds > 0.f) {
        EXPECT_FALSE(Shown(c.button));
        Run(c.seconds - 0.1f);
        EXPECT_FALSE(Shown(c.button));
        Run(0.15f);
    }
    EXPECT_TRUE(Shown(c.button));
}

INSTANTIATE_TEST_SUITE_P(Popups, DeclineButton,
                         ::testing::Values(DeclineCase{"Win", [] { PopupWin::Instance().Show(EndGameType::Win); },
                                                       "PopupWin/Panel/ButtonNoThanks", 3.f},
                                           DeclineCase{"TimeUp", [] { PopupTimeUp::Instance().Show(); },
                                                       "PopupTimeUp/Panel/Card/Face/ButtonNoThanks", 2.5f},
                                           DeclineCase{"Rate", [] { PopupRate::Instance().Show(EndGameType::Win); },
                                                       "PopupRate/Panel/Card/Face/ButtonNoThanks", 3.f},
                                           DeclineCase{"Lose", [] { PopupLose::Instance().Show(); },
                                                       "PopupLose/Panel/ButtonNoThanks", 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each popup asks for its video; the facade calls its handler back with another placement's
// code: nothing is paid and the popup stays open with both its buttons.
struct OtherCodeCase {
    const char* name;
    std::function<void()> open;
    const char* video;
    const char* decline;
    // Has to differ from the code the opened popup pays for, or the handler would rightly act on
    // it. Each case borrows the code of another popup.
    int otherCode;
};

class AnotherPlacement : public popuptest::PopupsTest, public ::testing::WithParamInterface<OtherCodeCase> {};

TEST_P(AnotherPlacement, IsIgnored) {
    const OtherCodeCase& c = GetParam();
    c.open();
    // Longer than the longest decline delay, 3 s, so both buttons are already up when the video is
    // asked for.
    Run(3.1f);
    // Taken after opening, because the win popup pays as it opens; only changes made by the
    // callback should count.
    const int gold = Gold(), diamonds = Diamond();
    const int time = UI_TimerGame::Instance().MaxTime;
    ASSERT_TRUE(Tap(c.video));
    ASSERT_TRUE(ads.RewardCallback);
    // Called by hand while the video is still showing, in place of the reward the mediation would
    // report.
    ads.RewardCallback(c.otherCode);
    Run(0.2f);
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Diamond(), diamonds);
    EXPECT_EQ(UI_TimerGame::Instance().MaxTime, time);
    EXPECT_EQ(loads, 0);
    // Closed without EarnRewardNow, so the popup's own placement is not rewarded either and its
    // buttons must remain.
    ASSERT_TRUE(sdk().CloseNow()) << "the video closed unwatched";
    Run(0.2f);
    EXPECT_TRUE(Shown(c.video));
    EXPECT_TRUE(Shown(c.decline));
}

INSTANTIATE_TEST_SUITE_P(
    Popups, AnotherPlacement,
    ::testing::Values(OtherCodeCase{"Win", [] { PopupWin::Instance().Show(EndGameType::Win); },
                                    "PopupWin/Panel/ButtonReward", "PopupWin/Panel/ButtonNoThanks",
                                    AdsRewardID::Revive},
                      OtherCodeCase{"Lose", [] { PopupLose::Instance().Show(); }, "PopupLose/Panel/ButtonRevive",
                                    "PopupLose/Panel/ButtonNoThanks", AdsRewardID::TimeUp},
                      OtherCodeCase{"TimeUp", [] { PopupTimeUp::Instance().Show(); },
                                    "PopupTimeUp/Panel/Card/Face/ButtonMoreTime",
                                    "PopupTimeUp/Panel/Card/Face/ButtonNoThanks", AdsRewardID::WinReward}),
    [](const auto& info) { return std::string(info.param.name); });

// --- time up ------------------------------------------------------------------------------

TEST_F(EndPopupsTest, TheTimerRunningOutOpensTimeUpAndEachVideoAddsTwentySecondsAndADiamond) {
    UI_TimerGame& timer = UI_TimerGame::Instance();
    timer.Show(1);
    for (int round = 1; round <= 2; ++round) {
        // Round 1 runs down the single second given to Show, round 2 the 20 s won in round 1. The
        // extra 0.05 s is one frame of margin past the last second.
        Run(round == 1 ? 1.05f : 20.05f);
        ASSERT_EQ(timer.MaxTime, 0) << "round " << round;
        ASSERT_TRUE(PopupTimeUp::Instance().PopupBase->IsShow) << "round " << round;
        EXPECT_TRUE(CurrencyShown());
        Run(1.2f);  // the video of the round before has reloaded
        ASSERT_TRUE(Tap("PopupTimeUp/Panel/Card/Face/ButtonMoreTime")) << "round " << round;
        Frame();
        ASSERT_TRUE(sdk().EarnRewardNow()) << "round " << round;
        EXPECT_EQ(timer.MaxTime, 20) << "20 s on a timer at 0";
        EXPECT_TRUE(timer.IsRunning());
        // One diamond for each video, so the total equals the round number.
        EXPECT_EQ(Diamond(), round);
        EXPECT_FALSE(PopupTimeUp::Instance().PopupBase->IsShow);
        EXPECT_FALSE(CurrencyShown());
        ASSERT_TRUE(sdk().CloseNow());
    }
}

TEST_F(EndPopupsTest, AFirstDefeatByTimeGoesThroughTheRatingToTheConsolation) {
    // The rating step appears only while the save is unrated, so the fresh record is a
    // precondition here.
    ASSERT_FALSE(GameSave::IsRate());
    PopupTimeUp::Instance().Show();
    // One tenth past the 2.5 s after which this popup shows its decline button.
    Run(2.6f);
    ASSERT_TRUE(Tap("PopupTimeUp/Panel/Card/Face/ButtonNoThanks"));
    EXPECT_FALSE(Shown("PopupTimeUp/Panel"));
    EXPECT_TRUE(PopupRate::Instance().PopupBase->IsShow) << "the rating first";
    EXPECT_FALSE(PopupWin::Instance().PopupBase->IsShow);
    // Declining pays nothing by itself; the gold comes when the win popup opens, after the prompt.
    EXPECT_EQ(Gold(), 0);

    // The names count from 0, so this is the third star.
    ASSERT_TRUE(Tap("PopupRate/Panel/Card/Face/Stars/Star_2"));
    EXPECT_TRUE(GameSave::IsRate());
    // Seven frames, just past the 0.3 s the prompt stays up after a star.
    Run(0.35f);
    EXPECT_FALSE(PopupRate::Instance().PopupBase->IsShow);
    ASSERT_TRUE(PopupWin::Instance().PopupBase->IsShow);
    EXPECT_FALSE(Shown("PopupWin/Panel/WinPanel")) << "the consolation";
    // The amounts of the Lose mode; a win would have paid 400 gold and a diamond.
    EXPECT_EQ(Gold(), 100);
    EXPECT_EQ(Diamond(), 0);
}

TEST_F(EndPopupsTest, OnceRatedADefeatByTimeGoesStraightToTheConsolation) {
    // Recorded before the defeat, so the same tap that led to the prompt in the previous test now
    // skips it.
    GameSave::Rate();
    PopupTimeUp::Instance().Show();
    Run(2.6f);
    ASSERT_TRUE(Tap("PopupTimeUp/Panel/Card/Face/ButtonNoThanks"));
    EXPECT_FALSE(PopupRate::Instance().PopupBase->IsShow);
    EXPECT_TRUE(PopupWin::Instance().PopupBase->IsShow);
    EXPECT_EQ(Gold(), 100);
}

// --- lose ------------------------------------------------------------------------------------

TEST_F(EndPopupsTest, TheLosePopupTellsOfTheLostLevelAndItsVideoRevivesAtTheCheckpoint) {
    P_Controller& player = P_Controller::Instance();
    player.IsDeath = true;
    // Placed at (4, 0, 7) by the scene document, which is the position expected of the player
    // after the revive.
    player.CurrentCheckPoint.Reset(&engine::GameObject::Find("CheckPoint")->transform());
    // Drops whatever was logged during start-up, so the count below covers only what showing the
    // popup logs.
    services.analytics().ClearEvents();
    PopupLose::Instance().Show();
    const std::vector<std::string> events = services.analytics().EventNames();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Lose_0_0"), 1);
    EXPECT_TRUE(CurrencyShown());

    ASSERT_TRUE(Tap("PopupLose/Panel/ButtonRevive"));
    Frame();
    // The reward is earned but the video is never closed here: revive, diamond and closing of the
    // popup all follow from the reward itself.
    ASSERT_TRUE(sdk().EarnRewardNow());
    EXPECT_FALSE(player.IsDeath);
    EXPECT_EQ(player.transform().position(), glm::vec3(4.f, 0.f, 7.f));
    EXPECT_EQ(Diamond(), 1);
    EXPECT_FALSE(Shown("PopupLose/Panel")) << "closed at once";
    EXPECT_FALSE(CurrencyShown());
    EXPECT_EQ(loads, 0) << "play goes on";
}

TEST_F(EndPopupsTest, DecliningTheReviveShowsAnInterstitialAndPlaysTheLevelAgain) {
    ZoneModels::PassLevel(0, 0);  // interstitials come from the second level on
    PopupLose::Instance().Show();
    ASSERT_TRUE(Tap("PopupLose/Panel/ButtonNoThanks"));
    EXPECT_FALSE(Shown("PopupLose/Panel"));
    EXPECT_EQ(sdk().ShowingFormat(), AdFormat::Interstitial);
    // The scene has already loaded again while the interstitial is still showing; the reload does
    // not wait for it to be closed.
    EXPECT_EQ(loads, 1);
    // PassLevel above moved the id from 0 to 1, and losing must neither advance it nor set it
    // back.
    EXPECT_EQ(ZoneModels::GetLevelId(0), 1) << "the same level";
}

// --- the reload -----------------------------------------------------------------------------

TEST_F(EndPopupsTest, AReloadEndsEveryPopupAndAVideoFinishingAfterItPaysNothing) {
    // These references are taken before the reload, because Instance() afterwards gives the new
    // scene's popups and could not show that the old ones are gone.
    engine::Ref<PopupTimeUp> timeUp(PopupTimeUp::Instance());
    engine::Ref<PopupWin> win(PopupWin::Instance());
    engine::Ref<PopupRate> rate(PopupRate::Instance());
    engine::Ref<PopupLose> lose(PopupLose::Instance());
    engine::Ref<PopupPause> pause(PopupPause::Instance());
    timeUp->Show();
    ASSERT_TRUE(Tap("PopupTimeUp/Panel/Card/Face/ButtonMoreTime"));
    // Loaded while the video is still up. The advertising object survives scene loads, so the
    // reward can still arrive when the popup that asked for it no longer exists.
    engine.LoadScene("GameScene");
    Frame();
    EXPECT_FALSE(timeUp || win || rate || lose || pause) << "nothing of a popup outlives the scene";
    EXPECT_FALSE(PopupTimeUp::Instance().PopupBase->IsShow) << "the new scene's popups start closed";

    // The reward has to be delivered for the next checks to mean anything. A handler still acting
    // for the old popup would give a diamond and put 20 s on the new scene's timer.
    ASSERT_TRUE(sdk().EarnRewardNow());
    EXPECT_EQ(Diamond(), 0);
    EXPECT_EQ(UI_TimerGame::Instance().MaxTime, 0);
}

// --- rating ---------------------------------------------------------------------------------

struct StarCase {
    // Counted from 1 as a player would; the element's name counts from 0, so star 5 is Star_4.
    int star;
    int reviewCards;
};

class RatingStars : public popuptest::PopupsTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(RatingStars, AnswerThePromptCloseItAndOnlyFiveAskForTheReview) {
    const StarCase& c = GetParam();
    PopupRate::Instance().Show(EndGameType::Win);
    ASSERT_TRUE(Tap("PopupRate/Panel/Card/Face/Stars/Star_" + std::to_string(c.star - 1)));
    EXPECT_TRUE(GameSave::IsRate());
    // The star comes 0.2 s and then 0.35 s before the two checks, on either side of the 0.3 s for
    // which the prompt stays up.
    Run(0.2f);
    EXPECT_TRUE(PopupRate::Instance().PopupBase->IsShow) << "still up for 0.3 s";
    Run(0.15f);
    EXPECT_FALSE(PopupRate::Instance().PopupBase->IsShow);
    EXPECT_TRUE(PopupWin::Instance().PopupBase->IsShow);
    EXPECT_TRUE(Shown("PopupWin/Panel/WinPanel")) << "the win it was opened for";
    Run(3.f);  // the review request answers and its flow ends
    EXPECT_EQ(services.review().CardsShown(), c.reviewCards);
    EXPECT_FALSE(services.review().IsFlowRunning());
}

// Three stars must show no review card and five exactly one.
INSTANTIATE_TEST_SUITE_P(Stars, RatingStars, ::testing::Values(StarCase{3, 0}, StarCase{5, 1}),
                         [](const auto& info) { return std::to_string(info.param.star) + "Stars"; });

TEST_F(EndPopupsTest, AnAnsweredPromptIsNotOfferedAgain) {
    GameSave::Rate();
    // With the answer already saved, Show opens neither the prompt nor the win popup; it does not
    // pass on to the win popup by itself.
    PopupRate::Instance().Show(EndGameType::Win);
    Frame();
    EXPECT_FALSE(PopupRate::Instance().PopupBase->IsShow);
    EXPECT_FALSE(PopupWin::Instance().PopupBase->IsShow);
}

TEST_F(EndPopupsTest, AStarAndThenTheExitButtonOpenTheWinPopupOnce) {
    PopupRate::Instance().Show(EndGameType::Win);
    // The exit button appears after 3 s, and both ways out have to be available for this test.
    Run(3.1f);
    ASSERT_TRUE(Tap("PopupRate/Panel/Card/Face/Stars/Star_3"));
    // Tapped within the 0.3 s after the star, while the prompt is still up. Both taps lead to the
    // win popup, and since that pays on opening, a second opening would show as 800 gold instead
    // of 400.
    ASSERT_TRUE(Tap("PopupRate/Panel/Card/Face/ButtonNoThanks"));
    // Outlasts the star's delayed closing, so a late second opening would be caught too.
    Run(0.5f);
    EXPECT_TRUE(PopupWin::Instance().PopupBase->IsShow);
    EXPECT_EQ(Gold(), 400) << "paid once";
    EXPECT_EQ(Diamond(), 1);
}

TEST_F(EndPopupsTest, AFailedReviewRequestLaunchesNoFlow) {
    // Set before the star is tapped, because the request goes out as a result of the tap. Star_4
    // is the fifth star, the one that asks for a review.
    services.review().FailNextRequest("no review today");
    PopupRate::Instance().Show(EndGameType::Lose);
    ASSERT_TRUE(Tap("PopupRate/Panel/Card/Face/Stars/Star_4"));
    Run(3.f);
    EXPECT_EQ(services.review().CardsShown(), 0);
    // The failed request must not hold up the way on to the win popup.
    EXPECT_TRUE(PopupWin::Instance().PopupBase->IsShow);
}

}  // namespace
