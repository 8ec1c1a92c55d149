// The play screen's buttons as a player sees them, on a wide and on a tall phone screen: the
// start menu with its boosters, the first play's tutorial, then the play interface with its
// boosters, cardboard, camera and pause buttons. Set ZORV_SCREENSHOT_DIR to keep the pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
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
#include "game/hud/UI_TimerStart.h"
#include "game/hud/UI_Tutorial.h"
#include "game/play/GameManager.h"
#include "game/play/UI_BoosterMagnet.h"
#include "game/play/UI_BoosterSpeed.h"
#include "tests/support/OffscreenGameTest.h"

namespace {

// Density-independent pixels of a phone laid out 1080 canvas units across (about 411 of them).
constexpr float kUnitsPerDp = 2.625f;
// What a finger needs.
constexpr float kButtonDp = 48.f;

// One screen to run the test on; the name ends both the test's name and its picture files' names.
struct ScreenSize {
    const char* name;
    int width, height;
};

// A rectangle in screen pixels with y growing downwards. Rectangles that only share an edge do not
// overlap, so a button may end exactly where the banner begins.
struct PixelRect {
    float x0, y0, x1, y1;
    bool Overlaps(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

class PlayScreen : public zorv::test::OffscreenGameTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    PlayScreen() : OffscreenGameTest(GetParam().width, GetParam().height) {}

    // Draws the current frame on every run, but writes it out only when the variable is set, as
    // play-menu-Wide.png for example. A picture that cannot be saved then fails the test.
    void Picture(const std::string& what) {
        engine::Renderer& renderer = _app->host().renderer();
        renderer.Draw();
        if (const char* dir = std::getenv("ZORV_SCREENSHOT_DIR")) {
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(renderer.SaveScreenshot(std::filesystem::path(dir) /
                                                ("play-" + what + "-" + GetParam().name + ".png")));
        }
    }

    // Every shown button under `root`: on the screen, large enough for a finger, clear of the
    // banner at the bottom centre, and not covered; every shown label readable and on screen.
    // Returns how many buttons were shown.
    int ExpectButtonsUsable(const engine::GameObject& root) {
        const engine::Canvas* canvas = engine::UILayout::RootCanvasOf(root);
        if (!canvas) {
            ADD_FAILURE() << root.name() << " is on no canvas";
            return 0;
        }
        // Turns canvas units into pixels for the sizes below. At a scale of 2/3 a dp is 1.75
        // pixels, so a finger needs 84 pixels and the banner takes 560 by 87.5. The banner's width
        // is held to the screen's.
        const float scale = canvas->ScaleFactor();
        const float dp = kUnitsPerDp * scale, w = float(_width), h = float(_height);
        const float bannerW = std::min(320.f * dp, w), bannerH = 50.f * dp;
        const PixelRect banner{(w - bannerW) / 2, h - bannerH, (w + bannerW) / 2, h};
        const float finger = kButtonDp * dp;
        int shown = 0;
        for (const engine::Button* button : root.GetComponentsInChildren<engine::Button>()) {
            const engine::GameObject& go = button->gameObject();
            if (!go.activeInHierarchy()) continue;
            // Counted before the checks, so a button that fails one is still in the returned
            // count, and a wrong count means a button is missing or extra.
            ++shown;
            const auto rect = engine::UILayout::ScreenRect(go);
            if (!rect) {
                ADD_FAILURE() << go.name();
                continue;
            }
            const PixelRect r{rect->x, rect->y, rect->x + rect->width, rect->y + rect->height};
            EXPECT_TRUE(r.x0 >= 0 && r.y0 >= 0 && r.x1 <= w && r.y1 <= h) << go.name() << " runs off the screen";
            // The one percent allows for rounding in the layout: where 84 pixels are needed, 83.16
            // still pass.
            EXPECT_GE(std::min(rect->width, rect->height), finger * 0.99f) << go.name() << " is too small for a finger";
            EXPECT_FALSE(r.Overlaps(banner)) << go.name() << " lies under the banner";
            // A raycast at the button's centre may hit a child of it, such as its label, so the
            // loop climbs from the hit object through its parents until it meets the button.
            // Hitting nothing, or something outside the button, leaves it unreached.
            const engine::GameObject* hit = engine::UIEventSystem::Current().Raycast(engine::FakeInput::CenterOf(go));
            bool reached = false;
            for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t && !reached; t = t->parent())
                reached = &t->gameObject() == &go;
            EXPECT_TRUE(reached) << go.name() << " is covered";
        }
        for (const engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
            if (!text->gameObject().activeInHierarchy() || text->text.empty()) continue;
            const auto rect = engine::UILayout::ScreenRect(text->gameObject());
            if (!rect) continue;
            EXPECT_TRUE(rect->x >= 0 && rect->y >= 0 && rect->x + rect->width <= w && rect->y + rect->height <= h)
                << "\"" << text->text << "\" runs off the screen";
            // Best-fit text may shrink to its minimum size, so that size is the one judged. At a
            // scale of 2/3 a size of 28 gives 18.7 pixels and passes, while 26 gives 17.3 and
            // fails.
            EXPECT_GE(float(text->bestFit ? text->minFontSize : text->fontSize) * scale, 18.f)
                << "\"" << text->text << "\" is too small to read";
        }
        return shown;
    }
};

// Goes through the three screens in the order a first play meets them, since each is reached by
// pressing a button on the one before. The steps after a press let the new screen settle before
// its picture is taken and its buttons are measured.
TEST_P(PlayScreen, TheMenuTheTutorialAndThePlayInterfaceHaveButtonsAFingerCanPress) {
    StartApp(false);
    ASSERT_TRUE(StepUntil([&] { return _app->HomeMenuShown(); }, kStartUpFrames));
    _app->StepFrames(30);
    Picture("menu");
    GameManager& manager = GameManager::Instance();
    ASSERT_TRUE(manager.Menu && manager.GamePlay);
    EXPECT_GE(ExpectButtonsUsable(*manager.Menu), 3)
        << "the play button and the two boosters, beside the screens' buttons";
    int homeBoosters = 0;
    // IsHome adds 0 or 1, so boosters that are not the menu's leave the sum alone. The total of 2
    // covers both kinds together.
    for (const auto* b : engine::FindObjectsOfType<UI_BoosterMagnet>()) homeBoosters += b->IsHome;
    for (const auto* b : engine::FindObjectsOfType<UI_BoosterSpeed>()) homeBoosters += b->IsHome;
    EXPECT_EQ(homeBoosters, 2);

    ASSERT_TRUE(_app->PressTouchToPlay());
    ASSERT_TRUE(StepUntil([&] { return _app->TutorialShown(); }, 10)) << "a first play shows the tutorial";
    _app->StepFrames(10);
    Picture("tutorial");
    EXPECT_FALSE(_app->WantsMouseLook()) << "the tutorial is answered with the pointer";
    ASSERT_NE(_app->TutorialConfirmButton(), nullptr);
    const UI_Tutorial* tutorial = engine::FindObjectOfType<UI_Tutorial>();
    ASSERT_TRUE(tutorial && tutorial->Tutorial);
    // Only the tutorial's own panel is searched, so buttons elsewhere on the screen do not count
    // towards the one expected.
    EXPECT_EQ(ExpectButtonsUsable(*tutorial->Tutorial), 1) << "the confirm";

    ASSERT_TRUE(_app->PressTutorialConfirm());
    ASSERT_TRUE(StepUntil([&] { return !_app->TutorialShown(); }, 5));
    // Checked before any further steps, so the countdown is seen running as soon as the tutorial
    // has gone.
    EXPECT_TRUE(UI_TimerStart::Instance().IsCounting());
    EXPECT_TRUE(_app->WantsMouseLook());
    _app->StepFrames(60);
    Picture("interface");
    EXPECT_EQ(ExpectButtonsUsable(*manager.GamePlay), 5) << "two boosters, cardboard, camera and pause";
}

// The same pixels upright and on their side, so both layouts are tried. The names become test name
// suffixes, which gtest requires to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Screens, PlayScreen,
                         ::testing::Values(ScreenSize{"Wide", 1280, 720}, ScreenSize{"Tall", 720, 1280}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
