// The splash as a player sees it, landscape and portrait: the desktop game drawn offscreen
// while the bar fills, its frames read back.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DesktopHost.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UILayout.h"
#include "game/meta/SplashScene.h"
#include "tests/support/OffscreenGameTest.h"

namespace {

// `what` becomes the end of the test's name, so it has to stay free of spaces and punctuation.
struct ScreenSize {
    const char* what;
    int width, height;
};

// The splash's pieces, each a rectangle of its own on the screen.
const char* const kPieces[] = {"Title", "Tagline", "Items", "BarFrame", "Loading"};

// Half a pixel of slack on each side keeps rounding in the layout from failing a piece that ends
// on the screen's edge.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

// Without slack, but strict: pieces that share an edge are still clear of each other.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Sum of the red, green and blue differences, from 0 to 765; alpha is ignored. The bytes widen to
// int, so a difference may go below zero before abs. For the title's colour, a pixel of 255, 200,
// 79 is 13 away.
int ColourDistance(const std::array<std::uint8_t, 4>& p, int r, int g, int b) {
    return std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b);
}

class SplashScreenTest : public zorv::test::OffscreenGameTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    SplashScreenTest() : OffscreenGameTest(GetParam().width, GetParam().height) {}

    engine::RgbaImage Draw() {
        engine::Renderer& renderer = _app->host().renderer();
        renderer.Draw();
        return renderer.ReadPixels();
    }
    // A missing piece, or one outside the canvas, is recorded as a failure and comes back as an
    // empty rectangle, so the test goes on and reports the other pieces too.
    static engine::Rect ScreenRectOf(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        if (!go) {
            ADD_FAILURE() << "no " << name << " on the splash";
            return {};
        }
        const std::optional<engine::Rect> rect = engine::UILayout::ScreenRect(*go);
        if (!rect) ADD_FAILURE() << name << " is not under the canvas";
        return rect.value_or(engine::Rect{});
    }
};

TEST_P(SplashScreenTest, EveryPieceIsOnTheScreenClearOfTheOthersAndTheBarShowsTheProgress) {
    StartApp(false);
    // a second into the fill
    _app->StepFrames(80);
    ASSERT_EQ(_app->engine().ActiveSceneName(), "SplashScene");
    SplashScene* splash = engine::FindObjectOfType<SplashScene>();
    ASSERT_NE(splash, nullptr);
    // The bar must be caught part-way: near 0 or 1, a bar stuck empty or full could agree with the
    // progress by chance.
    ASSERT_GT(splash->Ratio(), 0.2f);
    ASSERT_LT(splash->Ratio(), 0.8f);
    // Read back once, with no frame stepped afterwards, so Ratio() at the end of the test still
    // belongs to this picture.
    const engine::RgbaImage frame = Draw();

    const engine::Rect screen{0.f, 0.f, float(_width), float(_height)};
    std::vector<engine::Rect> rects;
    for (const char* piece : kPieces) {
        // Filled in the order of kPieces, so an index into one names the same piece in the other.
        rects.push_back(ScreenRectOf(piece));
        EXPECT_TRUE(Inside(rects.back(), screen)) << piece << " runs off the screen";
        // An empty rectangle at the origin lies inside the screen and overlaps nothing, so it has
        // to be caught here.
        EXPECT_GT(rects.back().width, 0.f) << piece;
    }
    // `b` starts after `a`, so each pair is compared once and no piece with itself: ten pairs for
    // five pieces.
    for (std::size_t a = 0; a < rects.size(); ++a)
        for (std::size_t b = a + 1; b < rects.size(); ++b)
            EXPECT_FALSE(Overlap(rects[a], rects[b])) << kPieces[a] << " and " << kPieces[b] << " overlap";

    // The title's letters are painted in its colour, the bar's fill from the frame's left end
    // as far as the progress goes.
    const engine::Rect title = ScreenRectOf("Title");
    int letters = 0;
    for (int y = int(title.y); y < int(title.y + title.height); ++y)
        for (int x = int(title.x); x < int(title.x + title.width); ++x)
            if (ColourDistance(frame.At(x, y), 0xFF, 0xD5, 0x4F) < 40) ++letters;
    // At least 8 percent of the title's rectangle must have its colour: for 400 by 100 pixels,
    // more than 3200.
    EXPECT_GT(letters, int(title.width * title.height * 0.08f)) << "the title is drawn, large";

    const engine::Rect track = ScreenRectOf("BarFrame");
    // One row through the middle of the bar is enough, and it keeps clear of the frame's upper and
    // lower edges.
    const int row = int(track.y + track.height / 2.f);
    int first = -1, last = -1;
    for (int x = int(track.x); x < int(track.x + track.width); ++x) {
        if (ColourDistance(frame.At(x, row), 0xFF, 0x70, 0x43) < 40) {
            // `first` is set once and `last` moves on with each match, so pixels of another colour
            // in between do not shorten the measured fill.
            if (first < 0) first = x;
            last = x;
        }
    }
    ASSERT_GE(first, 0) << "the bar's fill is drawn";
    EXPECT_LT(first - track.x, 0.03f * track.width) << "it grows from the left end";
    // Both end pixels belong to the fill, hence the 1. For a track 400 wide starting at 100, a
    // fill from 104 to 299 is 196 pixels, or 0.49, which agrees with a progress of 0.5.
    const float filled = float(last - first + 1) / track.width;
    EXPECT_NEAR(filled, splash->Ratio(), 0.03f);
}

TEST_P(SplashScreenTest, TheFullBarGivesWayToTheHomeMenu) {
    StartApp(false);
    ASSERT_TRUE(StepUntil([&] { return _app->HomeMenuShown(); }, kStartUpFrames));
    EXPECT_EQ(_app->engine().ActiveSceneName(), "GameScene");
    // The scene's name alone would not show a splash object that had outlived its scene.
    EXPECT_EQ(engine::FindObjectOfType<SplashScene>(), nullptr) << "the splash went with its scene";
}

// Both tests run in both orientations, which makes four runs.
INSTANTIATE_TEST_SUITE_P(Sizes, SplashScreenTest,
                         ::testing::Values(ScreenSize{"Landscape1280x720", 1280, 720},
                                           ScreenSize{"Portrait720x1280", 720, 1280}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) { return std::string(info.param.what); });

}  // namespace
