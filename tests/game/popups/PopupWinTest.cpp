/*
 * Checks what the win popup pays and when: a fixed sum as it opens, in a win or a consolation, and
 * a multiple of that sum if the video is watched. The multiple comes from an arrow swinging over a
 * row of squares, so tests that need a known value pause its tween or move it by hand. Both ways
 * out, video and decline, end in a reload of the scene. Further tests cover the count of event
 * plays and the advertisements shown under the popup.
 */
#include "game/popups/PopupWin.h"

#include <gtest/gtest.h>

#include "engine/sdk/Services.h"
#include "game/ads/AdsRewardID.h"
#include "game/popups/WinArrow.h"
#include "game/save/EventModels.h"
#include "tests/game/popups/PopupScene.h"

using engine::sdk::AdFormat;
using GameEnum::EndGameType;

namespace {

class PopupWinTest : public popuptest::PopupsTest {
protected:
    PopupWin& win() { return PopupWin::Instance(); }
    WinArrow& arrow() { return *win().WinArrow; }
    // The arrow held where it is (on the first square, ×2, where its swing begins).
    void HoldArrow() {
        // The tween exists only once the arrow has run a frame, so it cannot be paused straight
        // after Show.
        Frame();
        ASSERT_TRUE(arrow().Tween);
        arrow().Tween->Pause();
        // One more frame with the arrow at rest, so that the button's text matches the held
        // square.
        Frame();
    }
};

struct OpeningCase {
    const char* name;
    EndGameType type;
    int gold, diamonds;
    // Whether opening moves the zone on to its next level; only a win does.
    bool levelPassed;
};

class PopupWinOpening : public PopupWinTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(PopupWinOpening, PaysAsItOpensAndShowsTheDeclineButtonThreeSecondsLater) {
    const OpeningCase& c = GetParam();
    // Read before Show, because Show itself passes the level.
    const int level = ZoneModels::GetLevelId(0);
    win().Show(c.type);
    // paid before any button is pressed, and saved
    EXPECT_EQ(Gold(), c.gold);
    EXPECT_EQ(Diamond(), c.diamonds);
    EXPECT_EQ(ZoneModels::GetLevelId(0), c.levelPassed ? level + 1 : level);
    EXPECT_EQ(TextAt("PopupWin/Panel/GoldPanel/TxtGold"), std::to_string(c.gold));
    EXPECT_EQ(Shown("PopupWin/Panel/WinPanel"), c.type == EndGameType::Win);
    EXPECT_TRUE(Shown("PopupWin/Panel/ButtonReward"));
    EXPECT_TRUE(CurrencyShown());

    // 58 frames reach 2.9 s and three more 3.05 s, so the button is looked for on both sides of
    // its 3 s delay.
    Run(2.9f);
    EXPECT_FALSE(Shown("PopupWin/Panel/ButtonNoThanks"));
    Run(0.15f);
    EXPECT_TRUE(Shown("PopupWin/Panel/ButtonNoThanks"));
    EXPECT_EQ(Gold(), c.gold) << "nothing more without a button";
}

INSTANTIATE_TEST_SUITE_P(Modes, PopupWinOpening,
                         ::testing::Values(OpeningCase{"Win", EndGameType::Win, 400, 1, true},
                                           OpeningCase{"Lose", EndGameType::Lose, 100, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupWinTest, TheVideoOnTheTimesTwoSquarePaysTheShownGoldAgainAndADiamondThenReloads) {
    win().Show(EndGameType::Win);
    HoldArrow();
    ASSERT_EQ(arrow().Value(), 2) << "the swing begins on the first square";
    // The 400 paid on opening times the arrow's 2.
    EXPECT_EQ(TextAt("PopupWin/Panel/ButtonReward/Face/TxtGoldButton"), "800");

    ASSERT_TRUE(Tap("PopupWin/Panel/ButtonReward"));
    Frame();
    ASSERT_EQ(sdk().ShowingFormat(), AdFormat::Rewarded);
    EXPECT_EQ(Gold(), 400) << "nothing before the reward";
    ASSERT_TRUE(sdk().EarnRewardNow());
    // The video's 800 comes on top of the 400 already paid, giving 1200, and its diamond joins the
    // one from opening.
    EXPECT_EQ(Gold(), 400 + 800);
    EXPECT_EQ(Diamond(), 2);
    // Checked before the next frame: the component is still there, but the swing it drives must
    // already be dead, so the arrow cannot move on after the reward.
    ASSERT_TRUE(arrow().Tween) << "goes at the end of the frame";
    EXPECT_FALSE(arrow().Tween->tween().IsActive()) << "the swing is over";
    Frame();
    EXPECT_EQ(loads, 1) << "the game scene loads again";
    EXPECT_FALSE(PopupWin::Instance().PopupBase->IsShow) << "a fresh popup, closed";
}

TEST_F(PopupWinTest, TheButtonFollowsTheArrowUntilTheArrowIsStopped) {
    win().Show(EndGameType::Lose);
    HoldArrow();
    engine::Transform& t = arrow().transform();
    // over the middle square (×4), then stopped there and moved over the next one (×3)
    t.SetLocalPosition({0.f, 0.f, 0.f});
    // The tween is paused and leaves the position alone, while the arrow goes on reading the
    // square beneath it.
    Run(0.1f);
    EXPECT_EQ(arrow().Value(), 4);
    // The consolation pays 100, and 100 × 4 = 400.
    EXPECT_EQ(TextAt("PopupWin/Panel/ButtonReward/Face/TxtGoldButton"), "400");
    arrow().StopTween();
    t.SetLocalPosition({100.f, 0.f, 0.f});
    Run(0.1f);
    EXPECT_EQ(arrow().Value(), 4) << "a stopped arrow keeps what it showed";
}

TEST_F(PopupWinTest, DecliningKeepsWhatWasPaidShowsAnInterstitialAndReloads) {
    win().Show(EndGameType::Win);
    // Past the 3 s after which the decline button appears.
    Run(3.1f);
    ASSERT_TRUE(Tap("PopupWin/Panel/ButtonNoThanks"));
    EXPECT_EQ(sdk().ShowingFormat(), AdFormat::Interstitial);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Gold(), 400);
    EXPECT_EQ(Diamond(), 1);
    // The win passed the level on opening, from 0 to 1; declining neither undoes that nor passes
    // another.
    EXPECT_EQ(ZoneModels::GetLevelId(0), 1) << "the next level is the one loaded";
}

TEST_F(PopupWinTest, AWinOnTheEventMapCountsOnePlayOfTheEvent) {
    ASSERT_TRUE(EventModels::IsActive());
    const EventConfig* running = nullptr;
    for (const EventConfig& e : EventModels::DataList())
        if (e.IsActive) running = &e;
    ASSERT_NE(running, nullptr);
    auto plays = [&] {
        const EventOwner* owner = EventModels::GetOwner(running->Id);
        // No owner record means the event has not been played yet, which counts as 0.
        return owner ? owner->NumberPlay : 0;
    };
    // Three openings, each changing one condition: a win off the event map, a consolation on it,
    // and a win on it. Only the last may count.
    win().Show(EndGameType::Win);
    EXPECT_EQ(plays(), 0) << "not on map 0";
    // A global that outlives the scene; the fixture's destructor puts it back to 0 for the next
    // test.
    GameContext::MapId = static_cast<int>(GameEnum::MapType::EventGame);
    win().Show(EndGameType::Lose);
    EXPECT_EQ(plays(), 0) << "not in the consolation";
    win().Show(EndGameType::Win);
    EXPECT_EQ(plays(), 1);
}

// The advertisements under the popup as it opens, by the player's region and the banner's fate.
struct UnderCase {
    const char* name;
    const char* country;
    bool bannerFails;
    // The first tells whether the popup asked for a collapsible banner, even if its load then
    // failed; the second whether the medium rectangle is up.
    bool collapsibleAsked, mrecShown;
};

class PopupWinAdsUnder : public PopupWinTest, public ::testing::WithParamInterface<UnderCase> {};

TEST_P(PopupWinAdsUnder, TheCollapsibleBannerOrTheMediumRectangle) {
    const UnderCase& c = GetParam();
    // Set before Show, as the choice of advertisement is made when the popup opens.
    GameModels::SetCountryCode(c.country);
    // Without this, the last check could pass merely because the banner had never been up.
    ASSERT_TRUE(sdk().IsAdViewVisible(AdFormat::Banner)) << "the mediation banner before";
    win().Show(EndGameType::Win);
    // The load can be failed only after Show has asked for it; the frame that follows lets the
    // popup react.
    if (c.bannerFails) ASSERT_TRUE(services.secondAds().FailLoad(engine::sdk::SecondAdKind::Banner));
    Frame();
    EXPECT_EQ(banner.HasBannerView(), c.collapsibleAsked);
    EXPECT_EQ(sdk().IsAdViewVisible(AdFormat::MRec), c.mrecShown);
    EXPECT_FALSE(sdk().IsAdViewVisible(AdFormat::Banner)) << "the mediation banner gives way";
}

// With DE the collapsible banner is asked for, and the rectangle steps in only if its load fails.
// With RU the rectangle comes at once and no collapsible banner is asked for.
INSTANTIATE_TEST_SUITE_P(Regions, PopupWinAdsUnder,
                         ::testing::Values(UnderCase{"Elsewhere", "DE", false, true, false},
                                           UnderCase{"BannerFails", "DE", true, true, true},
                                           UnderCase{"MediumRectangleRegion", "RU", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupWinTest, TheVideoTakenHidesTheMediumRectangleAgain) {
    // This region brings up the rectangle directly, without a banner having to fail first.
    GameModels::SetCountryCode("RU");
    win().Show(EndGameType::Win);
    Frame();
    ASSERT_TRUE(sdk().IsAdViewVisible(AdFormat::MRec));
    ASSERT_TRUE(Tap("PopupWin/Panel/ButtonReward"));
    Frame();
    ASSERT_TRUE(sdk().EarnRewardNow());
    Frame();
    EXPECT_FALSE(sdk().IsAdViewVisible(AdFormat::MRec));
}

}  // namespace
