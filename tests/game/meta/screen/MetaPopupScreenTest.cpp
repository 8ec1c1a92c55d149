// The lucky wheel and the daily reward as a player sees them: the desktop game drawn offscreen
// on a wide and on a tall phone screen, each popup opened by a click on its home-menu button and
// closed again by a click on its close button. Set ZORV_SCREENSHOT_DIR to keep the pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/FakeInput.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DesktopHost.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILayout.h"
#include "game/foundation/PopupBase.h"
#include "tests/support/OffscreenGameTest.h"

namespace {

// Density-independent pixels of a phone laid out 1080 canvas units across (about 411 of them).
constexpr float kUnitsPerDp = 2.625f;
// What a finger needs.
constexpr float kButtonDp = 48.f;

struct ScreenCase {
    // Put together at run time, hence a string. It serves both as the test's suffix and in the
    // name of the saved picture.
    std::string name;
    int width, height;
    const char* popup;       // the root object of the popup
    const char* homeButton;  // its button on the home menu
};

// Two screens times two popups make four cases, from SpinWide to DailyRewardTall.
std::vector<ScreenCase> Cases() {
    std::vector<ScreenCase> cases;
    for (const auto& [w, h, orientation] : {std::tuple{1280, 720, "Wide"}, std::tuple{720, 1280, "Tall"}}) {
        cases.push_back({std::string("Spin") + orientation, w, h, "PopupSpin", "ButtonLuckySpin"});
        cases.push_back({std::string("DailyReward") + orientation, w, h, "PopupDailyReward", "ButtonDailyReward"});
    }
    return cases;
}

// A rectangle in screen pixels with y growing downwards, so y1 is the lower edge.
struct PixelRect {
    float x0, y0, x1, y1;
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: a button
    // ending at y = 500 may sit right on an advertisement starting at 500.
    bool Overlaps(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Inside(float w, float h) const { return x0 >= 0 && y0 >= 0 && x1 <= w && y1 <= h; }
};

class MetaPopupScreen : public zorv::test::OffscreenGameTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // GetParam is static, so it can be used here although the parameter base is constructed after
    // OffscreenGameTest.
    MetaPopupScreen() : OffscreenGameTest(GetParam().width, GetParam().height) {}

    // The banner at the bottom centre and the medium rectangle above it, at their sizes here.
    std::vector<PixelRect> AdAreas(float pixelsPerUnit) const {
        // Turns advertisement sizes in dp into pixels of this screen. With 2/3 of a pixel per
        // canvas unit a dp is 1.75 pixels, which makes the banner 560 by 87.5 pixels on a screen
        // 720 wide.
        const float dp = kUnitsPerDp * pixelsPerUnit, w = float(_width), h = float(_height);
        const float bannerW = std::min(320.f * dp, w), bannerH = 50.f * dp;
        const float bottom = h - bannerH;
        // Shrinks the rectangle to the room above the banner but never enlarges it, and one factor
        // for both sides keeps its shape. At 1 pixel per unit on 1280 by 720, the banner leaves
        // 588.75 pixels for a height of 656.25, so the factor is about 0.9.
        const float fit = std::min({1.f, w / (300.f * dp), bottom / (250.f * dp)});
        const float mw = 300.f * dp * fit, mh = 250.f * dp * fit;
        return {{(w - bannerW) / 2, h - bannerH, (w + bannerW) / 2, h},
                {(w - mw) / 2, bottom - mh, (w + mw) / 2, bottom}};
    }
    static PixelRect RectOf(const engine::GameObject& go) {
        const auto r = engine::UILayout::ScreenRect(go);
        // Without a screen rectangle the result is all -1, which fails Inside and so shows up as a
        // failed check.
        return r ? PixelRect{r->x, r->y, r->x + r->width, r->y + r->height} : PixelRect{-1, -1, -1, -1};
    }
    static bool Reaches(const engine::GameObject& go) {
        const engine::GameObject* hit = engine::UIEventSystem::Current().Raycast(engine::FakeInput::CenterOf(go));
        // The ray may hit a child such as the button's face or label, so the walk goes up through
        // the parents. Reaching `go` on the way means that a click there belongs to it.
        for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
            if (&t->gameObject() == &go) return true;
        return false;
    }
    // A mouse click where the player sees `go`.
    void Click(const engine::GameObject& go) {
        engine::InputSystem& input = engine::InputSystem::Current();
        // Move, press and release each get a frame of their own, so the interface sees them as
        // separate steps and can make a click of them.
        input.MouseMove(engine::FakeInput::CenterOf(go), {0.f, 0.f});
        _app->StepFrames(1);
        input.MouseButtonDown(engine::MouseButton::Left);
        _app->StepFrames(1);
        input.MouseButtonUp(engine::MouseButton::Left);
        _app->StepFrames(1);
    }
    static const Pellan::PopupBase& PopupOf(const engine::GameObject& root) {
        // Needs a root that carries the PopupBase itself, as the component is dereferenced without
        // a check.
        return *root.GetComponent<Pellan::PopupBase>();
    }
};

TEST_P(MetaPopupScreen, TheHomeButtonOpensItReadableAndClearOfTheAdvertisementsAndItClosesBack) {
    const ScreenCase& c = GetParam();
    StartApp(false);
    ASSERT_TRUE(StepUntil([&] { return _app->HomeMenuShown(); }, kStartUpFrames));
    _app->StepFrames(2);
    engine::GameObject* home = engine::GameObject::Find(c.homeButton);
    engine::GameObject* root = engine::GameObject::Find(c.popup);
    ASSERT_NE(home, nullptr);
    ASSERT_NE(root, nullptr);
    const engine::Canvas* canvas = engine::UILayout::RootCanvasOf(*root);
    ASSERT_NE(canvas, nullptr);
    // Pixels per canvas unit. The finger size, the advertisement areas and the text sizes below
    // are all converted with it.
    const float scale = canvas->ScaleFactor();
    const float finger = kButtonDp * kUnitsPerDp * scale;
    EXPECT_TRUE(RectOf(*home).Inside(float(_width), float(_height)));
    // The shorter side decides. 48 dp are 126 canvas units, and one percent of slack absorbs
    // rounding in the layout.
    EXPECT_GE(std::min(RectOf(*home).x1 - RectOf(*home).x0, RectOf(*home).y1 - RectOf(*home).y0), finger * 0.99f);
    // Checked before the click, as a covered button would pass the click to whatever lies on top.
    ASSERT_TRUE(Reaches(*home)) << "the home button is covered";

    Click(*home);
    ASSERT_TRUE(PopupOf(*root).IsShow);
    EXPECT_FALSE(home->activeInHierarchy()) << "the home menu's buttons step aside";
    _app->StepFrames(60);
    // Taken whenever a day tile is found, so the daily reward is checked in its fuller state, with
    // a video button on the second day.
    if (engine::GameObject* day = engine::GameObject::Find("Day_1")) {
        // the first day claimed with a click: the second offers its video
        Click(*day);
        _app->StepFrames(60);
        engine::GameObject* watch =
            engine::GameObject::Find("Day_2")->transform().Find("ButtonWatchAds")
                ? &engine::GameObject::Find("Day_2")->transform().Find("ButtonWatchAds")->gameObject()
                : nullptr;
        // Covers both a missing button and one that exists but is hidden.
        ASSERT_TRUE(watch && watch->activeInHierarchy());
    }

    engine::Renderer& renderer = _app->host().renderer();
    // Drawn once more so that the picture holds the popup as it stands now, after the clicks
    // above.
    renderer.Draw();
    if (const char* dir = std::getenv("ZORV_SCREENSHOT_DIR")) {
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(renderer.SaveScreenshot(std::filesystem::path(dir) / ("meta-" + c.name + ".png")));
    }

    const std::vector<PixelRect> ads = AdAreas(scale);
    const engine::GameObject* close = nullptr;
    int shown = 0;
    for (const engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
        const engine::GameObject& go = button->gameObject();
        // Hidden buttons cannot be tapped, so they neither count as shown nor have to keep to the
        // layout rules.
        if (!go.activeInHierarchy()) continue;
        ++shown;
        if (go.name() == "ButtonClose") close = &go;
        const PixelRect r = RectOf(go);
        EXPECT_TRUE(r.Inside(float(_width), float(_height))) << go.name() << " runs off the screen";
        EXPECT_GE(std::min(r.x1 - r.x0, r.y1 - r.y0), finger * 0.99f) << go.name() << " is too small for a finger";
        for (const PixelRect& ad : ads) EXPECT_FALSE(r.Overlaps(ad)) << go.name() << " lies under an advertisement";
        EXPECT_TRUE(Reaches(go)) << go.name() << " is covered";
    }
    // The close button and at least one more must have been checked. Without this, a popup with no
    // visible buttons would pass the loop untested.
    EXPECT_GE(shown, 2);
    for (const engine::Text* text : root->GetComponentsInChildren<engine::Text>()) {
        if (!text->gameObject().activeInHierarchy()) continue;
        EXPECT_TRUE(RectOf(text->gameObject()).Inside(float(_width), float(_height)))
            << "\"" << text->text << "\" runs off the screen";
        // Text with best fit may shrink to its minimum size, so that worst case is measured. The
        // limit is in real pixels: at a scale of 2/3 a font of 27 units just reaches 18.
        EXPECT_GE(float(text->bestFit ? text->minFontSize : text->fontSize) * scale, 18.f)
            << "\"" << text->text << "\" is too small to read";
    }

    // The loop sets this only for a visible button, so a hidden close button stops the test before
    // it is dereferenced.
    ASSERT_NE(close, nullptr);
    Click(*close);
    // Time for the closing to finish before the home menu's button is expected back.
    _app->StepFrames(60);
    EXPECT_FALSE(PopupOf(*root).IsShow);
    EXPECT_TRUE(home->activeInHierarchy());
    EXPECT_TRUE(_app->HomeMenuShown());
}

INSTANTIATE_TEST_SUITE_P(MetaPopups, MetaPopupScreen, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
