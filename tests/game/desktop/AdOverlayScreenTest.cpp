// The simulated advertisements as the desktop game draws them, at the sizes of a landscape and
// a portrait window: the game drawn offscreen, its frames read back. With ZORV_AD_SHOTS set to
// a folder, the frames looked at are written there as PNGs, to be seen.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/DesktopHost.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/sdk/Services.h"
#include "engine/ui/UILayout.h"
#include "game/boot/GameBoot.h"
#include "game/desktop/AdOverlay.h"
#include "game/hud/UI_MissionCollect.h"
#include "game/hud/UI_PlayerCount.h"
#include "game/hud/UI_TimerGame.h"
#include "tests/support/OffscreenGameTest.h"

namespace {

using engine::Rect;
using engine::RgbaImage;
using engine::sdk::AdFormat;

struct Size {
    int width, height;
};

class AdOverlayScreenTest : public zorv::test::OffscreenGameTest, public ::testing::WithParamInterface<Size> {
protected:
    AdOverlayScreenTest() : OffscreenGameTest(GetParam().width, GetParam().height) {}

    // Usable only after StartApp: the boot has no services until it opens its scenes.
    engine::sdk::SimulatedServices& services() { return *_app->boot().Services(); }
    // Steps the game by one frame, draws it and reads the pixels back, so each call also moves the
    // game and its ads on by a frame. When pictures are saved, the name is cut at the slash that
    // parameterised tests carry, since it would otherwise name a subfolder; the size and a running
    // number keep the pictures apart.
    RgbaImage Frame() {
        _app->StepFrames(1);
        _app->host().renderer().Draw();
        RgbaImage image = _app->host().renderer().ReadPixels();
        if (const char* dir = std::getenv("ZORV_AD_SHOTS")) {
            const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            image.SavePng(std::string(dir) + "/" + test.substr(0, test.find('/')) + "-" + std::to_string(_width) + "x" +
                          std::to_string(_height) + "-" + std::to_string(_shot++) + ".png");
        }
        return image;
    }
    AdOverlay::CardLayout Card() { return AdOverlay::LayOut(_app->ScreenSize(), _app->UiScale()); }
    // The second SDK fills nothing here, so none of its advertisements come into these pictures.
    void StartOnTheHomeMenu() {
        // The settings file has to be on disk before StartApp, because the boot reads it once as
        // it is constructed.
        std::filesystem::create_directories(_dir.Path() / "store");
        std::ofstream(_dir.Path() / "store" / "services.json") << R"({"simulated": {"secondAdSdk": {"fillRate": 0}}})";
        StartApp(false);
        ASSERT_TRUE(StepUntil([&] { return _app->HomeMenuShown(); }, kStartUpFrames));
    }
    int _shot = 0;
};

// The share of `rect`'s pixels (sampled every other pixel) within `tolerance` of `rgb`.
float ShareOf(const RgbaImage& image, const Rect& rect, std::array<int, 3> rgb, int tolerance = 24) {
    // The distance is the sum of the three channel differences: against the marked colour
    // 255,204,38, a pixel of 250,200,30 is 5 + 4 + 8 = 17 away and counts at the default tolerance
    // of 24. The rectangle is clipped to the image, and one with nothing left gives 0 instead of a
    // division by zero.
    int near = 0, all = 0;
    for (int y = std::max(0, int(rect.y)); y < std::min(image.height, int(rect.y + rect.height)); y += 2) {
        for (int x = std::max(0, int(rect.x)); x < std::min(image.width, int(rect.x + rect.width)); x += 2) {
            const auto p = image.At(x, y);
            ++all;
            if (std::abs(p[0] - rgb[0]) + std::abs(p[1] - rgb[1]) + std::abs(p[2] - rgb[2]) <= tolerance) ++near;
        }
    }
    return all ? float(near) / float(all) : 0.f;
}

int Changed(const RgbaImage& a, const RgbaImage& b, const Rect& rect) {
    // Gives a number of pixels, not a share, and looks at every pixel. Differences up to 48 over
    // the three channels are ignored. Only a's size limits the loops, so both images must be
    // equally large.
    int changed = 0;
    for (int y = std::max(0, int(rect.y)); y < std::min(a.height, int(rect.y + rect.height)); ++y)
        for (int x = std::max(0, int(rect.x)); x < std::min(a.width, int(rect.x + rect.width)); ++x) {
            const auto p = a.At(x, y), q = b.At(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 48) ++changed;
        }
    return changed;
}

// Keeps a shape's edge out of a colour sample. A width of 40 inset by 4 becomes 32; a rectangle
// narrower than twice the inset gets a negative width, for which ShareOf gives 0.
Rect Inset(const Rect& r, float by) {
    return {r.x + by, r.y + by, r.width - 2.f * by, r.height - 2.f * by};
}

// These are the colours the overlay is expected to draw, as 8-bit red, green and blue. They are
// written out here, so a change to the overlay's colours has to be repeated.
constexpr std::array<int, 3> kBackdrop{15, 18, 26};
constexpr std::array<int, 3> kMarked{255, 204, 38};
constexpr std::array<int, 3> kInk{20, 20, 26};
constexpr std::array<int, 3> kWaiting{77, 82, 97};
constexpr std::array<int, 3> kWhite{255, 255, 255};
constexpr std::array<int, 3> kViewFill{242, 242, 237};

TEST_P(AdOverlayScreenTest, AnInterstitialCoversTheGameUntilThePlayerClicksItsCloseButton) {
    StartOnTheHomeMenu();
    // Taken before the ad so that the last check can compare the menu with itself.
    const RgbaImage menu = Frame();
    ASSERT_TRUE(services().ads().ShowTestAd(AdFormat::Interstitial));
    const RgbaImage shown = Frame();
    const AdOverlay::CardLayout card = Card();
    const Rect screen{0.f, 0.f, float(_width), float(_height)};

    EXPECT_GT(ShareOf(shown, {0.f, 0.f, screen.width, card.card.y - 1.f}, kBackdrop), 0.7f)
        << "nothing of the game shows above the card";
    EXPECT_GT(ShareOf(shown, card.band, kMarked), 0.6f) << "the card is marked";
    // Lettering covers little of the band and its edges blend with the background, hence the wide
    // tolerance and the small share.
    EXPECT_GT(ShareOf(shown, card.band, kInk, 120), 0.04f) << "\"ADVERTISEMENT\" is written on the band";
    EXPECT_GT(ShareOf(shown, Inset(card.close, 4.f), kWaiting), 0.6f) << "no close button yet, its countdown";
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_FALSE(_app->WantsMouseLook());

    // The seconds are turned into frames at 60 a second and cut to a whole number. The frame that
    // Frame() steps makes up for the fraction lost.
    _app->StepFrames(int(AdOverlay::kCloseAfter * 60));
    const RgbaImage closeable = Frame();
    EXPECT_GT(ShareOf(closeable, Inset(card.close, 4.f), kWhite), 0.5f) << "the close button came";
    EXPECT_GT(Changed(shown, closeable, card.card), 100) << "the countdown line changed";

    // the player clicks it, through the window's events
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.windowID = _app->host().window().Id();
    click.button.button = SDL_BUTTON_LEFT;
    click.button.state = SDL_PRESSED;
    // The card is laid out in pixels of the drawn picture, but mouse events use window units. With
    // a picture 1280 wide in a window 640 wide the factor is 0.5, so a button centre at x = 600 is
    // clicked at 300.
    const glm::vec2 at = card.close.center() * (float(_app->host().window().Width()) / float(_width));
    click.button.x = int(at.x);
    click.button.y = int(at.y);
    ASSERT_EQ(SDL_PushEvent(&click), 1);
    ASSERT_TRUE(_app->host().PollEvents());
    // No frame is stepped between the click and these checks, so handling the event must itself
    // close the ad and restart game time.
    EXPECT_FALSE(services().ads().ShowingFormat());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    const RgbaImage after = Frame();
    // The menu may move a little between the two pictures, so up to a twentieth of the pixels may
    // differ: 1280 * 720 / 20 is 46080.
    EXPECT_LT(Changed(menu, after, screen), _width * _height / 20) << "the home menu as it was";
}

TEST_P(AdOverlayScreenTest, ARewardedVideoSaysWhatItPaysAndWhenItHasPaid) {
    StartOnTheHomeMenu();
    ASSERT_TRUE(services().ads().ShowTestAd(AdFormat::Rewarded));
    const RgbaImage watching = Frame();
    const AdOverlay::CardLayout card = Card();
    // The card without its band, since the band is filled with the same marked colour and would
    // swamp the search for the reward's line.
    const Rect body{card.card.x, card.band.y + card.band.height, card.card.width, card.card.height - card.band.height};
    EXPECT_GT(ShareOf(watching, body, kMarked, 120), 0.005f) << "the reward's line, in the marked colour";
    EXPECT_GT(ShareOf(watching, Inset(card.close, 4.f), kWhite), 0.5f) << "it can be closed at once";

    _app->StepFrames(int(services().ads().Settings().RewardAfter * 60));
    const RgbaImage earned = Frame();
    EXPECT_TRUE(services().ads().ShowingRewardPaid());
    EXPECT_GT(Changed(watching, earned, body), 100) << "\"Reward earned\" in place of the countdown";
}

TEST_P(AdOverlayScreenTest, BannerAndMediumRectangleSitAtTheBottomClearOfTheHud) {
    // on the home menu the banner leaves the play button where a tap reaches it
    StartOnTheHomeMenu();
    ASSERT_TRUE(services().ads().ShowTestAd(AdFormat::Banner));
    const Rect banner = AdOverlay::BannerRect(_app->ScreenSize(), _app->UiScale());
    ASSERT_NE(_app->TouchToPlayButton(), nullptr);
    const auto button = engine::UILayout::ScreenRect(*_app->TouchToPlayButton());
    ASSERT_TRUE(button);
    // Screen y grows downwards, so a smaller y than the banner's top edge means above it.
    EXPECT_LT(button->center().y, banner.y) << "TOUCH TO PLAY is over the banner";
    // The first app is destroyed before the second starts. The banner rectangle stays valid
    // because the screen size is the same in both.
    _app.reset();

    StartApp(true);
    ASSERT_TRUE(StepUntil(
        [&] {
            // HasInstance comes first so that Instance() is not asked for before the level's HUD
            // exists. The wait ends after 1200 frames, which is 20 s.
            return UI_TimerGame::HasInstance() && UI_TimerGame::Instance().Panel &&
                   UI_TimerGame::Instance().Panel->activeInHierarchy();
        },
        20 * 60));
    ASSERT_TRUE(services().ads().ShowTestAd(AdFormat::Banner));
    ASSERT_TRUE(services().ads().ShowTestAd(AdFormat::MRec));
    const RgbaImage frame = Frame();
    const Rect mrec = AdOverlay::MRecRect(_app->ScreenSize(), _app->UiScale());
    EXPECT_GT(ShareOf(frame, Inset(banner, 3.f), kViewFill), 0.6f);
    EXPECT_GT(ShareOf(frame, Inset(banner, 3.f), kInk, 120), 0.01f) << "labelled";
    EXPECT_GT(ShareOf(frame, Inset(mrec, 3.f), kViewFill), 0.8f);
    EXPECT_EQ(engine::Time::timeScale(), 1.f) << "the game plays on under its banners";

    const struct {
        const char* what;
        engine::GameObject* element;
    } essentials[] = {{"level timer", &UI_TimerGame::Instance().TxtTimer->gameObject()},
                      {"player count", &UI_PlayerCount::Instance().TxtNumberPlayer->gameObject()},
                      {"items collected", &UI_MissionCollect::Instance().TxtNumberCollect->gameObject()}};
    for (const auto& e : essentials) {
        const auto box = engine::UILayout::ScreenRect(*e.element);
        ASSERT_TRUE(box) << e.what;
        for (const Rect& view : {banner, mrec}) {
            // Two boxes overlap when they do so on both axes. The comparisons are strict, so
            // touching edges pass: a box from 0 to 100 beside a view that starts at 100 fails 100
            // < 100 and is clear.
            const bool overlap = box->x < view.x + view.width && view.x < box->x + box->width &&
                                 box->y < view.y + view.height && view.y < box->y + box->height;
            EXPECT_FALSE(overlap) << e.what << " at " << box->x << "," << box->y << " under a view at " << view.x << ","
                                  << view.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Window, AdOverlayScreenTest, ::testing::Values(Size{1280, 720}, Size{720, 1280}),
                         [](const auto& info) {
                             // Gives names such as "1280x720" in place of bare indices. GoogleTest
                             // needs these suffixes to be unique and free of punctuation, so the
                             // sizes are joined by a letter.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
