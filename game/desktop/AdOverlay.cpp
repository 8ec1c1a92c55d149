/*
 * Turns the state of the two simulated ad SDKs into pictures, and the player's close input into
 * calls on them. Nothing about an advertisement is kept here: Showing reads the SDKs afresh, and
 * Draw, Click and Key go by its answer, so the card on screen and the input that may close it
 * follow the same rules. LayOut gives drawing and clicking the same rectangles. Sizes are
 * multiplied by uiScale into screen pixels, with y growing downwards.
 */
#include "game/desktop/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ScreenPainter.h"
#include "engine/sdk/Services.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::sdk::AdFormat;
using engine::sdk::SecondAdKind;

// Sizes in units of the game's canvas.
constexpr float kMargin = 40.f;
constexpr float kCardWidth = 960.f;
constexpr float kCardHeight = 600.f;
constexpr float kBandHeight = 76.f;
constexpr float kCloseWidth = 220.f;
constexpr float kCloseHeight = 76.f;

const Color kBackdrop{0.06f, 0.07f, 0.10f, 1.f};
const Color kCard{0.16f, 0.18f, 0.24f, 1.f};
const Color kMarked{1.f, 0.80f, 0.15f, 1.f};
const Color kInk{0.08f, 0.08f, 0.10f, 1.f};
const Color kWhite{1.f, 1.f, 1.f, 1.f};
const Color kQuiet{0.74f, 0.77f, 0.84f, 1.f};
const Color kWaiting{0.30f, 0.32f, 0.38f, 1.f};
const Color kViewFill{0.95f, 0.95f, 0.93f, 1.f};
const Color kViewEdge{0.45f, 0.45f, 0.45f, 1.f};

// Whole seconds left of `total`, as a countdown shows them: 5 at the start, 0 once it is over.
int SecondsLeft(double total, double elapsed) {
    // Rounded up, so a started second still counts whole. The 1e-6 keeps rounding noise from
    // adding one: 5 total less 1.9999999999 elapsed would otherwise round up to 4, not 3. Past the
    // total the difference is negative and is held at 0.
    return std::max(0, static_cast<int>(std::ceil(total - elapsed - 1e-6)));
}

const char* KindName(AdOverlay::Kind kind) {
    switch (kind) {
        case AdOverlay::Kind::Interstitial:
            return "Interstitial";
        case AdOverlay::Kind::Rewarded:
            return "Rewarded video";
        case AdOverlay::Kind::AppOpen:
            return "App-open ad";
    }
    return "";
}

// A view as a phone's test advertisement draws it: a light strip, marked "Ad", with its label.
void DrawView(engine::ScreenPainter& painter, const Rect& rect, const std::string& label, float uiScale) {
    painter.Fill(rect, kViewFill);
    painter.Outline(rect, std::max(1.f, 2.f * uiScale), kViewEdge);
    // Half the strip's height, but at most 44 canvas units, so the mark stays a corner badge on a
    // tall medium rectangle; the half counts only on strips under 88 units.
    const float badge = std::min(rect.height * 0.5f, 44.f * uiScale);
    const Rect mark{rect.x + 6.f * uiScale, rect.y + 6.f * uiScale, badge * 1.4f, badge};
    painter.Fill(mark, kMarked);
    painter.Label("Ad", mark, badge * 0.7f, kInk, 0.5f, 0.5f, true);
    painter.Label(label, rect, std::min(rect.height * 0.45f, 40.f * uiScale), kInk, 0.5f, 0.5f, true);
}

}  // namespace

std::optional<AdOverlay::FullScreen> AdOverlay::Showing() const {
    FullScreen ad;
    double elapsed = 0;
    engine::sdk::SimulatedAdMediation& ads = _services.ads();
    engine::sdk::SimulatedSecondAdSdk& second = _services.secondAds();
    // The mediation SDK is asked first, and the second SDK only when it shows nothing full-screen.
    // Close keeps the same order, so the advertisement closed is the one reported here.
    if (const std::optional<AdFormat> format = ads.ShowingFormat()) {
        ad.kind = *format == AdFormat::Rewarded  ? Kind::Rewarded
                  : *format == AdFormat::AppOpen ? Kind::AppOpen
                                                 : Kind::Interstitial;
        elapsed = ads.ShowElapsed();
        if (ad.kind == Kind::Rewarded) {
            ad.reward = ads.Settings().Reward;
            ad.rewardEarned = ads.ShowingRewardPaid();
            // For a rewarded video the countdown runs to the reward, not to the close button,
            // which is why this branch returns before the closing rule below. Once the SDK has
            // paid, the count is 0 whatever the clock says.
            ad.secondsLeft = ad.rewardEarned ? 0 : SecondsLeft(ads.Settings().RewardAfter, elapsed);
            ad.closeable = true;
            return ad;
        }
    } else if (const std::optional<SecondAdKind> kind = second.ShowingKind()) {
        ad.kind = *kind == SecondAdKind::AppOpen ? Kind::AppOpen : Kind::Interstitial;
        ad.secondSdk = true;
        elapsed = second.ShowElapsed();
    } else {
        return std::nullopt;
    }
    ad.secondsLeft = SecondsLeft(kCloseAfter, elapsed);
    // Taken from the rounded number, so the button comes in the same frame the countdown reaches
    // 0: at 4.2 s elapsed, 0.8 s rounds up to 1 and the advertisement stays.
    ad.closeable = ad.secondsLeft == 0;
    return ad;
}

AdOverlay::CardLayout AdOverlay::LayOut(glm::vec2 screen, float uiScale) {
    const float margin = kMargin * uiScale;
    CardLayout layout;
    layout.close = {screen.x - margin - kCloseWidth * uiScale, margin, kCloseWidth * uiScale, kCloseHeight * uiScale};
    // The card stays clear of the close button above it.
    const float top = layout.close.y + layout.close.height + margin;
    const float width = std::min(kCardWidth * uiScale, screen.x - 2.f * margin);
    const float height = std::min(kCardHeight * uiScale, screen.y - top - margin);
    // Centred, unless that would run into the close button. At scale 1 on 1920x1080, top is 40 +
    // 76 + 40 = 156 and the 600-high card sits at y 240. On a screen 700 high the card shrinks to
    // 504 and starts at 156, where centring would give 98.
    const float y = std::max(top, (screen.y - height) * 0.5f);
    layout.card = {(screen.x - width) * 0.5f, y, width, height};
    layout.band = {layout.card.x, layout.card.y, layout.card.width, kBandHeight * uiScale};
    return layout;
}

Rect AdOverlay::BannerRect(glm::vec2 screen, float uiScale, bool top) {
    const float dp = kCanvasUnitsPerDp * uiScale;
    // At scale 1 a banner is 840 x 131.25 pixels. A narrower screen cuts the width alone; the
    // height stays.
    const float width = std::min(320.f * dp, screen.x);
    const float height = 50.f * dp;
    return {(screen.x - width) * 0.5f, top ? 0.f : screen.y - height, width, height};
}

Rect AdOverlay::MRecRect(glm::vec2 screen, float uiScale) {
    const float dp = kCanvasUnitsPerDp * uiScale;
    // The bottom banner's place is kept free whether or not a banner is showing, so the rectangle
    // doesn't move when one comes or goes.
    const float bottom = BannerRect(screen, uiScale).y;
    // A screen too small for it gets it smaller, as a phone's layout would fit the view.
    const float fit = std::min({1.f, screen.x / (300.f * dp), bottom / (250.f * dp)});
    const float width = 300.f * dp * fit, height = 250.f * dp * fit;
    return {(screen.x - width) * 0.5f, bottom - height, width, height};
}

bool AdOverlay::Click(glm::vec2 pixels, glm::vec2 screen, float uiScale) {
    const std::optional<FullScreen> ad = Showing();
    // The close rectangle exists in the layout during the countdown too, so closeable has to be
    // tested as well as the position.
    if (!ad || !ad->closeable || !LayOut(screen, uiScale).close.Contains(pixels)) return false;
    return Close();
}

bool AdOverlay::Key(engine::KeyCode key) {
    const std::optional<FullScreen> ad = Showing();
    if (!ad || !ad->closeable || key != engine::KeyCode::Escape) return false;
    return Close();
}

// Callers have already checked through Showing that an advertisement is up and closeable; this
// only picks the SDK that owns it.
bool AdOverlay::Close() {
    // A rewarded video closed before its end pays nothing: the SDK sees to that.
    if (_services.ads().ShowingFormat()) return _services.ads().CloseNow();
    return _services.secondAds().CloseNow();
}

void AdOverlay::Draw(engine::ScreenPainter& painter, float uiScale) const {
    const glm::vec2 screen{float(painter.Width()), float(painter.Height())};
    // Views go first, so the opaque backdrop of a full-screen card hides them.
    DrawViews(painter, screen, uiScale);
    if (const std::optional<FullScreen> ad = Showing()) DrawCard(painter, *ad, screen, uiScale);
}

void AdOverlay::DrawViews(engine::ScreenPainter& painter, glm::vec2 screen, float uiScale) const {
    engine::sdk::SimulatedAdMediation& ads = _services.ads();
    auto top = [&](AdFormat format) { return ads.ViewPosition(format) == engine::sdk::AdViewPosition::TopCenter; };
    if (ads.IsAdViewFilled(AdFormat::Banner))
        DrawView(painter, BannerRect(screen, uiScale, top(AdFormat::Banner)), "test banner", uiScale);
    if (ads.IsAdViewFilled(AdFormat::MRec))
        DrawView(painter, MRecRect(screen, uiScale), "test medium rectangle", uiScale);
    // Drawn after the mediation SDK's views, so where both SDKs have a banner at the same edge
    // this one is on top.
    if (const auto banner = _services.secondAds().BannerOnScreen()) {
        const bool collapsible = banner->Request.Extras.contains("collapsible");
        DrawView(painter, BannerRect(screen, uiScale, banner->Position == engine::sdk::BannerPosition::Top),
                 collapsible ? "test collapsible banner" : "test banner", uiScale);
    }
}

void AdOverlay::DrawCard(engine::ScreenPainter& painter, const FullScreen& ad, glm::vec2 screen, float uiScale) const {
    const CardLayout layout = LayOut(screen, uiScale);
    const float u = uiScale;
    painter.Fill({0.f, 0.f, screen.x, screen.y}, kBackdrop);

    painter.Fill(layout.card, kCard);
    painter.Outline(layout.card, std::max(1.f, 3.f * u), kMarked);
    painter.Fill(layout.band, kMarked);
    painter.Label("ADVERTISEMENT \u2014 test ad", layout.band, 36.f * u, kInk, 0.5f, 0.5f, true);

    // The body under the band: the format, who serves it, then what the player waits for.
    const Rect& c = layout.card;
    const float bodyTop = layout.band.y + layout.band.height;
    // The body is split into five equal lines: at scale 1 a full-size card leaves 600 - 76 = 524,
    // or 104.8 each. A row's index fixes its start and its rows only its height, so a taller title
    // doesn't push the others down.
    const float line = (c.y + c.height - bodyTop) / 5.f;
    auto row = [&](int index, float rows = 1.f) {
        return Rect{c.x + 24.f * u, bodyTop + line * float(index), c.width - 48.f * u, line * rows};
    };
    painter.Label(KindName(ad.kind), row(0, 1.4f), 64.f * u, kWhite, 0.5f, 0.5f, true);
    painter.Label(
        ad.secondSdk ? "served by the second ad SDK (simulated)" : "served by the ad mediation SDK (simulated)",
        row(1, 0.8f), 28.f * u, kQuiet);
    if (ad.kind == Kind::Rewarded) {
        painter.Label("Reward: " + ad.reward.Label + " \u00d7 " + std::to_string(ad.reward.Amount), row(2), 40.f * u,
                      kMarked, 0.5f, 0.5f, true);
        painter.Label(ad.rewardEarned
                          ? std::string("Reward earned")
                          : "Watch to the end to earn your reward \u2014 " + std::to_string(ad.secondsLeft) + " s",
                      row(3), 34.f * u, kWhite);
        if (!ad.rewardEarned) painter.Label("Closing now pays nothing", row(4), 28.f * u, kQuiet);
    } else {
        painter.Label("(the advertiser's content would play here)", row(2), 28.f * u, kQuiet);
        painter.Label(ad.closeable ? std::string("You can close it now")
                                   : "You can close it in " + std::to_string(ad.secondsLeft) + " s",
                      row(3), 34.f * u, kWhite);
    }

    if (ad.closeable) {
        painter.Fill(layout.close, kWhite);
        painter.Outline(layout.close, std::max(1.f, 3.f * u), kMarked);
        painter.Label("Close \u00d7", layout.close, 36.f * u, kInk, 0.5f, 0.5f, true);
    } else {
        // Only interstitials and app-open advertisements get here, as Showing marks a rewarded
        // video closeable from the start. The countdown fills the button's own rectangle, so the
        // button later appears in its place.
        painter.Fill(layout.close, kWaiting);
        painter.Label("Close in " + std::to_string(ad.secondsLeft), layout.close, 30.f * u, kQuiet);
    }
}
