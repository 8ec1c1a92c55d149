/*
 * Checks where the desktop ad overlay places its rectangles and when it lets an ad be closed. The
 * layout test calls static functions with a screen size and a canvas scale and needs no services.
 * The fixture tests start a test ad on simulated services, move time forward with Advance, and
 * read the result from the overlay's Covers and Showing. Nothing here runs a frame loop, so
 * countdowns move only when a test advances them.
 */
#include "game/desktop/AdOverlay.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/sdk/Services.h"

namespace {

using engine::KeyCode;
using engine::Rect;
using engine::sdk::AdFormat;
using engine::sdk::AdReward;
using engine::sdk::SecondAdKind;

bool Inside(const Rect& inner, const Rect& outer) {
    // The slack of 0.01 on the far edges absorbs float rounding, since x + width may land a hair
    // past the screen edge. The near edges get none.
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width + 0.01f &&
           inner.y + inner.height <= outer.y + outer.height + 0.01f;
}
bool Overlap(const Rect& a, const Rect& b) {
    // The comparisons are strict, so rectangles that only share an edge do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

struct Screen {
    glm::vec2 size;
    // For 720x1280 the ratios to the canvas are 0.375 and 1.185, whose geometric mean is 2/3. For
    // 480x270 both ratios are 0.25.
    float uiScale;  // the game's canvas on it
};
// Landscape and portrait windows, where the game's canvas (1920x1080, matched half and half)
// draws at 2/3; and a small window.
const Screen kScreens[] = {{{1280.f, 720.f}, 2.f / 3.f}, {{720.f, 1280.f}, 2.f / 3.f}, {{480.f, 270.f}, 0.25f}};

TEST(AdOverlayLayout, EverythingFitsTheScreenWhereAPhonePutsIt) {
    for (const Screen& s : kScreens) {
        const std::string at = std::to_string(int(s.size.x)) + "x" + std::to_string(int(s.size.y));
        const Rect screen{0.f, 0.f, s.size.x, s.size.y};
        const AdOverlay::CardLayout card = AdOverlay::LayOut(s.size, s.uiScale);
        EXPECT_TRUE(Inside(card.card, screen)) << at;
        EXPECT_TRUE(Inside(card.close, screen)) << at;
        EXPECT_GT(card.close.x + card.close.width, s.size.x * 0.8f) << at << ": the close button is top right";
        EXPECT_LT(card.close.y, s.size.y * 0.2f) << at;
        EXPECT_FALSE(Overlap(card.card, card.close)) << at;
        EXPECT_TRUE(Inside(card.band, card.card)) << at;

        const Rect banner = AdOverlay::BannerRect(s.size, s.uiScale);
        const Rect mrec = AdOverlay::MRecRect(s.size, s.uiScale);
        EXPECT_TRUE(Inside(banner, screen)) << at;
        EXPECT_TRUE(Inside(mrec, screen)) << at;
        EXPECT_FLOAT_EQ(banner.y + banner.height, s.size.y) << at << ": the banner sits on the bottom edge";
        EXPECT_FLOAT_EQ(banner.x + banner.width * 0.5f, s.size.x * 0.5f) << at;
        EXPECT_FLOAT_EQ(mrec.y + mrec.height, banner.y) << at << ": the medium rectangle stands on the banner's place";
        EXPECT_FLOAT_EQ(mrec.x + mrec.width * 0.5f, s.size.x * 0.5f) << at;
        EXPECT_NEAR(banner.width / banner.height, 320.f / 50.f, 0.01f) << at;
        EXPECT_NEAR(mrec.width / mrec.height, 300.f / 250.f, 0.01f) << at;
        // With the last argument true the banner moves to the top edge instead of the bottom.
        EXPECT_FLOAT_EQ(AdOverlay::BannerRect(s.size, s.uiScale, true).y, 0.f) << at;
    }
    // density-independent: 320x50 at 2.625 canvas units each, at the canvas's scale
    const Rect banner = AdOverlay::BannerRect({1280.f, 720.f}, 2.f / 3.f);
    // 320 * 2.625 * 2/3 = 560, and for the height 50 * 2.625 * 2/3 = 87.5.
    EXPECT_FLOAT_EQ(banner.width, 560.f);
    EXPECT_FLOAT_EQ(banner.height, 87.5f);
}

class AdOverlayTest : public ::testing::Test {
protected:
    AdOverlayTest() {
        // With a duration of zero an ad stays up until something closes it, which the 60 second
        // wait in the rewarded test relies on.
        services.SetShowDuration(0);  // as the desktop game runs them
        // Amounts are summed rather than flagged, so a reward paid twice would show as a larger
        // total.
        services.ads().RewardEarnedCallback +=
            [this](const std::string&, const AdReward& reward) { rewards += reward.Amount; };
    }
    glm::vec2 CloseCentre() const { return AdOverlay::LayOut(kScreen, kScale).close.center(); }
    bool ClickClose() { return overlay.Click(CloseCentre(), kScreen, kScale); }

    const glm::vec2 kScreen{1280.f, 720.f};
    const float kScale = 2.f / 3.f;
    engine::sdk::SimulatedServices services;
    // Built from services, so it must stay declared after it: members are initialised in
    // declaration order.
    AdOverlay overlay{services};
    int rewards = 0;
};

TEST_F(AdOverlayTest, AnInterstitialCanBeClosedWithItsButtonOrEscapeOnceItsCountdownIsOver) {
    // One round for each way of closing. The second round also shows that a new ad starts its
    // countdown afresh.
    for (bool escape : {false, true}) {
        ASSERT_TRUE(services.ads().ShowTestAd(AdFormat::Interstitial));
        ASSERT_TRUE(overlay.Covers());
        EXPECT_EQ(overlay.Showing()->kind, AdOverlay::Kind::Interstitial);
        EXPECT_EQ(overlay.Showing()->secondsLeft, 5);
        EXPECT_FALSE(overlay.Showing()->closeable);
        EXPECT_FALSE(ClickClose());
        EXPECT_FALSE(overlay.Key(KeyCode::Escape));

        // 0.1 seconds remain, and the display rounds up, so it still says 1.
        services.Advance(4.9);
        EXPECT_EQ(overlay.Showing()->secondsLeft, 1);
        // Six steps of 1/60 make up the missing 0.1 seconds, but only up to floating point error,
        // so the countdown must tolerate a tiny remainder.
        for (int frame = 0; frame < 6; ++frame) services.Advance(1.0 / 60.0);
        ASSERT_TRUE(overlay.Showing()->closeable) << "frame times that add up to the countdown end it";
        EXPECT_EQ(overlay.Showing()->secondsLeft, 0);

        const Rect close = AdOverlay::LayOut(kScreen, kScale).close;
        // Both points miss the button by two pixels, one to the left of it and one below.
        EXPECT_FALSE(overlay.Click({close.x - 2.f, close.center().y}, kScreen, kScale)) << "beside the button";
        EXPECT_FALSE(overlay.Click({close.center().x, close.y + close.height + 2.f}, kScreen, kScale));
        EXPECT_FALSE(overlay.Key(KeyCode::Space)) << "only Escape closes";
        EXPECT_TRUE(overlay.Covers());
        EXPECT_TRUE(escape ? overlay.Key(KeyCode::Escape) : ClickClose());
        EXPECT_FALSE(overlay.Covers());
        EXPECT_FALSE(services.ads().ShowingFormat());
    }
    EXPECT_FALSE(ClickClose()) << "nothing to close";
}

TEST_F(AdOverlayTest, ARewardedVideoClosesAtAnyTimeButPaysOnlyWhenWatchedToTheEnd) {
    ASSERT_TRUE(services.ads().ShowTestAd(AdFormat::Rewarded));
    // This is a copy, so it does not follow the ad. It has to be read again after time has passed.
    AdOverlay::FullScreen ad = *overlay.Showing();
    EXPECT_EQ(ad.kind, AdOverlay::Kind::Rewarded);
    EXPECT_TRUE(ad.closeable);
    EXPECT_EQ(ad.reward.Label, services.ads().Settings().Reward.Label);
    EXPECT_EQ(ad.reward.Amount, services.ads().Settings().Reward.Amount);
    EXPECT_EQ(ad.secondsLeft, 5) << "to the reward";
    services.Advance(2);
    EXPECT_TRUE(overlay.Key(KeyCode::Escape));
    // Runs well past the moment the reward was due, to show that closing at 2 seconds dropped it
    // instead of only delaying it.
    services.Advance(10);
    EXPECT_EQ(rewards, 0) << "closed early: no reward";

    ASSERT_TRUE(services.ads().ShowTestAd(AdFormat::Rewarded));
    services.Advance(services.ads().Settings().RewardAfter);
    ad = *overlay.Showing();
    EXPECT_TRUE(ad.rewardEarned);
    EXPECT_EQ(ad.secondsLeft, 0);
    EXPECT_EQ(rewards, 1);
    // A further minute must neither close the ad nor pay a second time.
    services.Advance(60);
    EXPECT_TRUE(overlay.Covers()) << "watched to the end, it still waits to be closed";
    EXPECT_TRUE(ClickClose());
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdOverlayTest, TheSecondSdksAdvertisementsAreShownAndClosedAlike) {
    for (SecondAdKind kind : {SecondAdKind::AppOpen, SecondAdKind::Interstitial}) {
        ASSERT_TRUE(services.secondAds().ShowTestAd(kind));
        const AdOverlay::FullScreen ad = *overlay.Showing();
        EXPECT_TRUE(ad.secondSdk);
        EXPECT_EQ(ad.kind, kind == SecondAdKind::AppOpen ? AdOverlay::Kind::AppOpen : AdOverlay::Kind::Interstitial);
        EXPECT_FALSE(overlay.Key(KeyCode::Escape));
        // Escape was refused just before this. Advancing by exactly kCloseAfter is enough to make
        // it work, for both kinds.
        services.Advance(AdOverlay::kCloseAfter);
        EXPECT_TRUE(overlay.Key(KeyCode::Escape));
        EXPECT_FALSE(services.secondAds().IsShowing());
    }
}

}  // namespace
