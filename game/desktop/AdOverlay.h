#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/input/KeyCode.h"
#include "engine/sdk/AdMediation.h"
#include "engine/ui/Rect.h"

namespace engine {
class ScreenPainter;
namespace sdk {
class SimulatedServices;
}
}  // namespace engine

// The simulated ad SDKs' advertisements as a phone shows them, over the desktop game. A
// full-screen one (interstitial, rewarded video, app-open) covers everything with a card
// marked as an advertisement: its format, a countdown, and a close button in the screen's
// top-right corner. An interstitial's or app-open advertisement's close button comes when its
// countdown reaches 0; a rewarded video can be closed at any time, but pays only once it has
// been watched to the end (the SDK decides). A click on the close button, or Escape, closes it.
// Banners and the medium rectangle are drawn where a phone places them, at their
// density-independent sizes, from the views the SDKs show.
//
// Sizes follow the UI scale (pixels per unit of the game's canvas): the canvas is laid out for
// a phone screen 1080 pixels across, about 411 density-independent pixels on a common phone,
// so one of those is kCanvasUnitsPerDp units.
class AdOverlay {
public:
    static constexpr double kCloseAfter = 5.0;  // seconds before a non-rewarded one can be closed
    static constexpr float kCanvasUnitsPerDp = 2.625f;

    enum class Kind { Interstitial, Rewarded, AppOpen };

    // The full-screen advertisement on screen, as the card shows it.
    struct FullScreen {
        Kind kind = Kind::Interstitial;
        bool secondSdk = false;        // served by the second ad SDK, not the mediation SDK
        int secondsLeft = 0;           // of the countdown: to the close button, or to the reward
        bool closeable = false;        // the close button is there
        engine::sdk::AdReward reward;  // rewarded videos
        bool rewardEarned = false;
    };

    // Where the parts of the card are on a screen of `screen` pixels at `uiScale`.
    struct CardLayout {
        engine::Rect card;
        engine::Rect band;   // the "ADVERTISEMENT" band across the card's top
        engine::Rect close;  // the close button (or its countdown, before it comes)
    };

    explicit AdOverlay(engine::sdk::SimulatedServices& services) : _services(services) {}

    std::optional<FullScreen> Showing() const;
    bool Covers() const { return Showing().has_value(); }

    static CardLayout LayOut(glm::vec2 screen, float uiScale);
    // A banner (320x50 dp) at the bottom centre, or the top centre.
    static engine::Rect BannerRect(glm::vec2 screen, float uiScale, bool top = false);
    // A medium rectangle (300x250 dp) at the bottom centre, above where the banner sits.
    static engine::Rect MRecRect(glm::vec2 screen, float uiScale);

    // The player's input while it covers the game; true when it closed the advertisement.
    bool Click(glm::vec2 pixels, glm::vec2 screen, float uiScale);
    bool Key(engine::KeyCode key);

    void Draw(engine::ScreenPainter& painter, float uiScale) const;

private:
    bool Close();
    void DrawViews(engine::ScreenPainter& painter, glm::vec2 screen, float uiScale) const;
    void DrawCard(engine::ScreenPainter& painter, const FullScreen& ad, glm::vec2 screen, float uiScale) const;

    engine::sdk::SimulatedServices& _services;
};
