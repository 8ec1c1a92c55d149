// The shop as a player sees it on a wide and on a tall phone screen: the desktop game drawn
// offscreen, the shop opened and closed again with the home menu's button, each tab with an
// item selected. Set ZORV_SCREENSHOT_DIR to keep the pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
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
#include "game/meta/PopupSkin.h"
#include "game/meta/TabContent_Skin.h"
#include "tests/support/OffscreenGameTest.h"

namespace {

// Density-independent pixels of a phone laid out 1080 canvas units across (about 411 of them).
constexpr float kUnitsPerDp = 2.625f;
// 48 times 2.625 makes 126 canvas units; CheckLooks multiplies by the canvas scale to get pixels.
constexpr float kButtonDp = 48.f;

// The screen's size goes to the fixture's constructor; the name tells the runs and their pictures
// apart.
struct ScreenCase {
    const char* name;
    int width, height;
};

struct PixelRect {
    float x0, y0, x1, y1;
    // Touching edges do not count as an overlap, so a button may stand directly against an
    // advertisement.
    bool Overlaps(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// True when the topmost object at the centre of `go` is `go` itself or one of its descendants. The
// climb through the parents is needed because the ray may hit a label or icon inside the button.
bool Reaches(const engine::GameObject& go) {
    const engine::GameObject* hit = engine::UIEventSystem::Current().Raycast(engine::FakeInput::CenterOf(go));
    for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &go) return true;
    return false;
}

class ShopScreen : public zorv::test::OffscreenGameTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    ShopScreen() : OffscreenGameTest(GetParam().width, GetParam().height) {}

    // Paths start at the shop's root object. A missing root or child gives null, which Click turns
    // into false, so a test can pass the result straight on.
    engine::GameObject* Find(const std::string& path) {
        engine::GameObject* root = engine::GameObject::Find("PopupSkin");
        engine::Transform* t = root ? root->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    // A mouse click where the player sees `go`; false when something else is on top there.
    bool Click(engine::GameObject* go) {
        // The checks come before any input is sent, so a refused click leaves the pointer and the
        // game as they were.
        if (!go || !go->activeInHierarchy() || !Reaches(*go)) return false;
        engine::InputSystem& input = engine::InputSystem::Current();
        input.MouseMove(engine::FakeInput::CenterOf(*go), {0.f, 0.f});
        // Press and release get a frame each. A successful click therefore moves the game on by
        // two frames, which the callers' frame counts do not include.
        input.MouseButtonDown(engine::MouseButton::Left);
        _app->StepFrames(1);
        input.MouseButtonUp(engine::MouseButton::Left);
        _app->StepFrames(1);
        return true;
    }
    void Picture(const std::string& what) {
        engine::Renderer& renderer = _app->host().renderer();
        // Drawn with or without a directory to save to. "boxes" on the tall screen is saved as
        // shop-boxes-Tall.png.
        renderer.Draw();
        if (const char* dir = std::getenv("ZORV_SCREENSHOT_DIR")) {
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(renderer.SaveScreenshot(std::filesystem::path(dir) /
                                                ("shop-" + what + "-" + GetParam().name + ".png")));
        }
    }

    // Every button of the shop on screen, large enough for a finger, uncovered and clear of the
    // advertisements at the bottom centre; every text on screen and readable.
    void CheckLooks() {
        engine::GameObject* root = engine::GameObject::Find("PopupSkin");
        ASSERT_NE(root, nullptr);
        const float scale = engine::UILayout::RootCanvasOf(*root)->ScaleFactor();
        // `dp` is the number of screen pixels in one density-independent pixel: 2.625 * 2/3 = 1.75
        // for a canvas scale of 2/3.
        const float dp = kUnitsPerDp * scale, w = float(_width), h = float(_height);
        const float bannerW = std::min(320.f * dp, w), bannerH = 50.f * dp;
        // Shrinks the 300 by 250 dp rectangle, in proportion, until it fits the width and the
        // height left above the banner; it is not enlarged. On 1280 by 720 with dp at 3, the
        // banner takes 150 pixels and leaves 570 for 750, so fit is 0.76 and the rectangle
        // measures 684 by 570.
        const float fit = std::min({1.f, w / (300.f * dp), (h - bannerH) / (250.f * dp)});
        const float mw = 300.f * dp * fit, mh = 250.f * dp * fit;
        // The banner sits on the bottom edge and the rectangle directly on top of it, both
        // centred. Coordinates grow downwards, so `h` is the bottom.
        const std::vector<PixelRect> ads{{(w - bannerW) / 2, h - bannerH, (w + bannerW) / 2, h},
                                         {(w - mw) / 2, h - bannerH - mh, (w + mw) / 2, h - bannerH}};
        int shown = 0;
        for (const engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
            const engine::GameObject& go = button->gameObject();
            // Buttons of the tab that is not open are hidden; they would fail the ray test and
            // must not add to the count.
            if (!go.activeInHierarchy()) continue;
            ++shown;
            const auto rect = engine::UILayout::ScreenRect(go);
            // Leaves CheckLooks at once, because the lines below read through `rect`.
            ASSERT_TRUE(rect) << go.name();
            const PixelRect r{rect->x, rect->y, rect->x + rect->width, rect->y + rect->height};
            EXPECT_TRUE(r.x0 >= 0 && r.y0 >= 0 && r.x1 <= w && r.y1 <= h) << go.name() << " runs off the screen";
            EXPECT_GE(std::min(rect->width, rect->height), kButtonDp * dp * 0.99f) << go.name() << " is too small";
            for (const PixelRect& ad : ads) EXPECT_FALSE(r.Overlaps(ad)) << go.name() << " lies under an advertisement";
            EXPECT_TRUE(Reaches(go)) << go.name() << " is covered";
        }
        // A lower bound, so more buttons are welcome, but a tab whose slots did not appear cannot
        // pass by having little to check.
        EXPECT_GE(shown, 3 + 6) << "the close button, the tabs, the slots and an action";
        for (const engine::Text* text : root->GetComponentsInChildren<engine::Text>()) {
            if (!text->gameObject().activeInHierarchy()) continue;
            const auto rect = engine::UILayout::ScreenRect(text->gameObject());
            ASSERT_TRUE(rect);
            EXPECT_TRUE(rect->x >= 0 && rect->y >= 0 && rect->x + rect->width <= w && rect->y + rect->height <= h)
                << "\"" << text->text << "\" runs off the screen";
            // For best-fit text the smallest size it may shrink to is judged, so a longer text
            // cannot become unreadable later. At a scale of 0.5 that size has to be 36 or more.
            EXPECT_GE(float(text->bestFit ? text->minFontSize : text->fontSize) * scale, 18.f)
                << "\"" << text->text << "\" is too small to read";
        }
    }
};

TEST_P(ShopScreen, OpensFromTheHomeMenuLooksRightOnBothTabsAndClosesBack) {
    StartApp(false);
    ASSERT_TRUE(StepUntil([&] { return _app->HomeMenuShown(); }, kStartUpFrames));
    _app->StepFrames(2);
    // The pointer is used again after the shop has opened and after it has closed, so the button
    // must be hidden in between, not destroyed.
    engine::GameObject* shopButton = engine::GameObject::Find("ButtonSkinShop");
    ASSERT_TRUE(Click(shopButton)) << "the shop button is on the home menu";
    _app->StepFrames(30);
    ASSERT_TRUE(PopupSkin::Instance().PopupBase->IsShow);
    EXPECT_EQ(_app->TouchToPlayButton(), nullptr) << "the home menu's own interface is hidden";
    EXPECT_FALSE(shopButton->activeInHierarchy());

    // The buy panel is looked for only after a slot has been clicked, so that CheckLooks also
    // measures the panel with an item selected.
    ASSERT_TRUE(Click(Find("Panel/Contents/Skins/Grid/Slot_6")));
    _app->StepFrames(10);
    ASSERT_TRUE(Find("Panel/Contents/Skins/BuyPanel")->activeInHierarchy());
    Picture("skins");
    CheckLooks();

    ASSERT_TRUE(Click(Find("Panel/Tabs/TabBoxes")));
    // The tab has just the two frames of the previous Click to show its grid; if the slot is still
    // hidden or covered, this Click returns false and ends the test.
    ASSERT_TRUE(Click(Find("Panel/Contents/Boxes/Grid/Slot_4")));
    _app->StepFrames(10);
    ASSERT_TRUE(Find("Panel/Contents/Boxes/BuyPanel")->activeInHierarchy());
    Picture("boxes");
    CheckLooks();

    ASSERT_TRUE(Click(Find("Panel/ButtonClose")));
    // Gives the closing 60 frames, twice what the opening got, before the state is judged.
    _app->StepFrames(60);
    EXPECT_FALSE(PopupSkin::Instance().PopupBase->IsShow);
    // The panel must still be found after closing: the popup is hidden and keeps its objects.
    EXPECT_FALSE(Find("Panel")->activeInHierarchy());
    EXPECT_NE(_app->TouchToPlayButton(), nullptr) << "the home menu is back";
    EXPECT_TRUE(shopButton->activeInHierarchy());
}

// One test on two shapes. The lambda supplies the suffix, so a failure names "Wide" or "Tall" and
// not a bare index.
INSTANTIATE_TEST_SUITE_P(Shop, ShopScreen,
                         ::testing::Values(ScreenCase{"Wide", 1280, 720}, ScreenCase{"Tall", 720, 1280}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
