// The level's popups as a player sees them: the desktop game drawn offscreen on a wide and on a
// tall phone screen, each popup opened over a level in play. Set ZORV_SCREENSHOT_DIR to keep
// the pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/FakeInput.h"
#include "engine/platform/DesktopHost.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILayout.h"
#include "game/popups/PopupLose.h"
#include "game/popups/PopupPause.h"
#include "game/popups/PopupRate.h"
#include "game/popups/PopupTimeUp.h"
#include "game/popups/PopupWin.h"
#include "tests/support/OffscreenGameTest.h"

namespace {

// Density-independent pixels of a phone laid out 1080 canvas units across (about 411 of them).
constexpr float kUnitsPerDp = 2.625f;
// What a finger needs.
constexpr float kButtonDp = 48.f;

// One popup on one screen size. The name ends up in both the test's name and the screenshot's file
// name, so it has to be unique and made of characters googletest accepts.
struct ScreenCase {
    std::string name;
    int width, height;
    const char* popup;  // the root object of the popup
    std::function<void()> open;
    bool mediumRectangleUnder;  // the end popups that may show one under them
};

// Crosses the six popups with the two screen shapes into twelve cases, such as WinWide at 1280 by
// 720. The list is built before any test runs, so the popup calls are wrapped in functions that
// are invoked only once the game is up.
std::vector<ScreenCase> Cases() {
    struct Popup {
        const char* name;
        const char* root;
        std::function<void()> open;
        bool mrec;
    };
    const std::vector<Popup> popups = {
        {"Win", "PopupWin", [] { PopupWin::Instance().Show(GameEnum::EndGameType::Win); }, true},
        {"Consolation", "PopupWin", [] { PopupWin::Instance().Show(GameEnum::EndGameType::Lose); }, true},
        {"Lose", "PopupLose", [] { PopupLose::Instance().Show(); }, true},
        {"TimeUp", "PopupTimeUp", [] { PopupTimeUp::Instance().Show(); }, false},
        {"Rate", "PopupRate", [] { PopupRate::Instance().Show(GameEnum::EndGameType::Win); }, false},
        {"Pause", "PopupPause", [] { PopupPause::Instance().Show(); }, false},
    };
    std::vector<ScreenCase> cases;
    for (const auto& [w, h, orientation] : {std::tuple{1280, 720, "Wide"}, std::tuple{720, 1280, "Tall"}}) {
        for (const Popup& p : popups) {
            cases.push_back({std::string(p.name) + orientation, w, h, p.root, p.open, p.mrec});
        }
    }
    return cases;
}

// A rectangle in screen pixels with y growing downwards. The comparisons are strict, so rectangles
// that merely share an edge do not overlap, and a button may sit right against an advertisement.
struct PixelRect {
    float x0, y0, x1, y1;
    bool Overlaps(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

class PopupScreen : public zorv::test::OffscreenGameTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // The parameter can already be read here because googletest sets it before it constructs the
    // fixture.
    PopupScreen() : OffscreenGameTest(GetParam().width, GetParam().height) {}

    // Where the advertisements may stand: the banner at the bottom centre and, for the end
    // popups, the medium rectangle above it, at their sizes on this screen.
    std::vector<PixelRect> AdAreas(float pixelsPerUnit) const {
        const float dp = kUnitsPerDp * pixelsPerUnit, w = float(_width), h = float(_height);
        // At a scale of 0.5 one dp is 1.3125 pixels, which makes the banner 420 by 65.625 pixels;
        // on a narrow screen its width is cut to the screen's.
        const float bannerW = std::min(320.f * dp, w), bannerH = 50.f * dp;
        std::vector<PixelRect> areas{{(w - bannerW) / 2, h - bannerH, (w + bannerW) / 2, h}};
        if (GetParam().mediumRectangleUnder) {
            const float bottom = h - bannerH;
            // Shrinks the medium rectangle in proportion, and never enlarges it, until it fits the
            // width and the height left above the banner. On 1280 by 720 at scale 1 it would be
            // 656.25 high with only 588.75 free, so fit is about 0.9 and it fills that height.
            const float fit = std::min({1.f, w / (300.f * dp), bottom / (250.f * dp)});
            const float mw = 300.f * dp * fit, mh = 250.f * dp * fit;
            areas.push_back({(w - mw) / 2, bottom - mh, (w + mw) / 2, bottom});
        }
        return areas;
    }
};

// Walks the real path from the home menu through the tutorial into a level, opens the popup there,
// then measures its active buttons and texts in screen pixels.
TEST_P(PopupScreen, ButtonsAreOnScreenLargeEnoughForAFingerAndClearOfTheAdvertisements) {
    const ScreenCase& c = GetParam();
    StartApp(false);
    ASSERT_TRUE(StepUntil([&] { return _app->HomeMenuShown(); }, kStartUpFrames));
    _app->StepFrames(2);
    ASSERT_TRUE(_app->PressTouchToPlay());
    // The condition itself does the pressing: it is tried again from frame to frame until the
    // confirm button takes the press, for at most 5 frames.
    ASSERT_TRUE(StepUntil([&] { return _app->PressTutorialConfirm(); }, 5)) << "the first play's tutorial";
    _app->StepFrames(60);
    c.open();
    _app->StepFrames(200);  // the animation done, the decline buttons come

    engine::Renderer& renderer = _app->host().renderer();
    renderer.Draw();
    if (const char* dir = std::getenv("ZORV_SCREENSHOT_DIR")) {
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(renderer.SaveScreenshot(std::filesystem::path(dir) / ("popup-" + c.name + ".png")));
    }

    engine::GameObject* root = engine::GameObject::Find(c.popup);
    ASSERT_NE(root, nullptr);
    const engine::Canvas* canvas = engine::UILayout::RootCanvasOf(*root);
    ASSERT_NE(canvas, nullptr);
    // This factor turns canvas units into pixels, and the advertisement areas, the finger size and
    // the text size below all depend on it.
    const float scale = canvas->ScaleFactor();
    const std::vector<PixelRect> ads = AdAreas(scale);
    // 48 dp are 126 canvas units, so at a scale of 0.5 a button needs 63 pixels on its shorter
    // side.
    const float finger = kButtonDp * kUnitsPerDp * scale;

    const auto buttons = root->GetComponentsInChildren<engine::Button>();
    int shown = 0;
    for (const engine::Button* button : buttons) {
        const engine::GameObject& go = button->gameObject();
        // Inactive buttons are left out of the checks and of the count. The count is tested after
        // the loop, so a popup whose buttons never appeared cannot pass just because there was
        // nothing to measure.
        if (!go.activeInHierarchy()) continue;
        ++shown;
        const auto rect = engine::UILayout::ScreenRect(go);
        ASSERT_TRUE(rect) << go.name();
        const PixelRect r{rect->x, rect->y, rect->x + rect->width, rect->y + rect->height};
        EXPECT_TRUE(r.x0 >= 0 && r.y0 >= 0 && r.x1 <= float(_width) && r.y1 <= float(_height))
            << go.name() << " runs off the screen";
        // The one percent of slack absorbs rounding in the layout.
        EXPECT_GE(std::min(rect->width, rect->height), finger * 0.99f) << go.name() << " is too small for a finger";
        for (const PixelRect& ad : ads) EXPECT_FALSE(r.Overlaps(ad)) << go.name() << " lies under an advertisement";
        const engine::GameObject* hit = engine::UIEventSystem::Current().Raycast(engine::FakeInput::CenterOf(go));
        bool reached = false;
        // The ray may hit a child of the button, such as its label, so the search climbs the
        // parents until it meets the button. With no hit, or a hit on something outside the
        // button, reached stays false.
        for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t && !reached; t = t->parent())
            reached = &t->gameObject() == &go;
        EXPECT_TRUE(reached) << go.name() << " is covered";
    }
    EXPECT_GE(shown, 2) << "every popup has at least two buttons on screen";

    for (const engine::Text* text : root->GetComponentsInChildren<engine::Text>()) {
        if (!text->gameObject().activeInHierarchy()) continue;
        const auto rect = engine::UILayout::ScreenRect(text->gameObject());
        ASSERT_TRUE(rect);
        EXPECT_TRUE(rect->x >= 0 && rect->y >= 0 && rect->x + rect->width <= float(_width) &&
                    rect->y + rect->height <= float(_height))
            << "\"" << text->text << "\" runs off the screen";
        // A best-fit text can shrink down to minFontSize, so that worst case is what gets
        // measured. At a scale of 0.5 the 18 pixels demand a size of 36.
        EXPECT_GE(float(text->bestFit ? text->minFontSize : text->fontSize) * scale, 18.f)
            << "\"" << text->text << "\" is too small to read";
    }
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupScreen, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
