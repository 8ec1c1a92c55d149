// The zone and map screens, the reward popups and the event screens as a player sees them: the
// desktop game drawn offscreen on a wide and on a tall phone screen, each screen opened over the
// home menu (or in the map list's scene). Set ZORV_SCREENSHOT_DIR to keep the pictures.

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
#include "game/meta/MapSlot.h"
#include "game/meta/PopupClaimCost.h"
#include "game/meta/PopupMap.h"
#include "game/meta/PopupReward.h"
#include "game/meta/PopupRewardEvent.h"
#include "game/meta/PopupSpecialEvent.h"
#include "game/meta/PopupUnLockMap.h"
#include "game/meta/PopupZone.h"
#include "game/meta/UI_ButtonMap.h"
#include "game/meta/ZoneSlot.h"
#include "tests/support/OffscreenGameTest.h"

namespace {

// Density-independent pixels of a phone laid out 1080 canvas units across (about 411 of them).
constexpr float kUnitsPerDp = 2.625f;
// What a finger needs.
constexpr float kButtonDp = 48.f;

// One screen at one size. `name` is a std::string because it is put together in Cases; `root` may
// be a plain pointer because it points to string literals, which outlive that function.
struct ScreenCase {
    std::string name;
    int width, height;
    bool mapList;      // in "MenuScene"; else over the game scene's home menu
    const char* root;  // the root object of what is looked at
    // Kept as a function because the cases are built before a test has started the game; the
    // popups' Instance() is first called when the test runs it.
    std::function<void()> open;
};

std::vector<ScreenCase> Cases() {
    // A screen without its size, so that each is written down once and the loop below crosses it
    // with both orientations.
    struct Screen {
        const char* name;
        bool mapList;
        const char* root;
        std::function<void()> open;
    };
    const std::vector<Screen> screens = {
        {"HomeButtons", false, "HomeZoneEventButtons",
         [] { engine::FindObjectOfType<UI_ButtonMap>()->OnClick(); }},  // with the tooltip up
        {"Zones", false, "PopupZone", [] { PopupZone::Instance().Show(); }},
        {"Map", false, "PopupMap", [] { PopupMap::Instance().Show(); }},
        {"Reward", false, "PopupReward",
         [] {
             PopupReward::Instance().Show({{GameEnum::ItemType::Gold, 500}, {GameEnum::ItemType::Diamond, 10}});
         }},
        {"ClaimCost", false, "PopupClaimCost", [] { PopupClaimCost::Instance().Show(GameEnum::ItemType::Gold); }},
        {"RewardEvent", false, "PopupRewardEvent", [] { PopupRewardEvent::Instance().Show(); }},
        {"SpecialEvent", false, "PopupSpecialEvent", [] { PopupSpecialEvent::Instance().Show(); }},
        {"MapList", true, "Canvas", [] {}},
        {"UnlockMap", true, "PopupUnLockMap", [] { PopupUnLockMap::Instance().Show(30, 1); }},
    };
    std::vector<ScreenCase> cases;
    // Nine screens at two sizes give eighteen cases, named like "ZonesWide" and "ZonesTall".
    for (const auto& [w, h, orientation] : {std::tuple{1280, 720, "Wide"}, std::tuple{720, 1280, "Tall"}}) {
        for (const Screen& s : screens)
            cases.push_back({std::string(s.name) + orientation, w, h, s.mapList, s.root, s.open});
    }
    return cases;
}

struct PixelRect {
    float x0, y0, x1, y1;
    // Strict, so a target that ends exactly at the banner's upper edge is clear of it.
    bool Overlaps(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

class ZoneEventScreen : public zorv::test::OffscreenGameTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    ZoneEventScreen() : OffscreenGameTest(GetParam().width, GetParam().height) {}

    // The banner at the bottom centre: no medium rectangle stands under these screens.
    PixelRect Banner(float pixelsPerUnit) const {
        // With 2/3 of a pixel per canvas unit, dp is 1.75: on 1280 by 720 the banner is 560 by
        // 87.5 pixels, from x 360 to 920 and from y 632.5 down. The min keeps it from growing
        // wider than the screen.
        const float dp = kUnitsPerDp * pixelsPerUnit, w = float(_width), h = float(_height);
        const float bannerW = std::min(320.f * dp, w), bannerH = 50.f * dp;
        return {(w - bannerW) / 2, h - bannerH, (w + bannerW) / 2, h};
    }
    PixelRect OnScreen(const engine::GameObject& go) {
        const auto rect = engine::UILayout::ScreenRect(go);
        // Records the failure but does not stop the test; the empty rectangle returned below then
        // fails the size check for a target as well.
        EXPECT_TRUE(rect) << go.name();
        if (!rect) return {};
        return {rect->x, rect->y, rect->x + rect->width, rect->y + rect->height};
    }
    bool Inside(const PixelRect& r) const {
        // Half a pixel of slack on each edge, for layouts that round to just outside the screen.
        return r.x0 >= -0.5f && r.y0 >= -0.5f && r.x1 <= float(_width) + 0.5f && r.y1 <= float(_height) + 0.5f;
    }
    // A tap at the centre of `go` reaches it.
    static bool Reachable(const engine::GameObject& go) {
        const engine::GameObject* hit = engine::UIEventSystem::Current().Raycast(engine::FakeInput::CenterOf(go));
        // The ray may hit a child, so its parents are searched for `go`. When nothing is hit, the
        // loop does not run and the answer is false.
        for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
            if (&t->gameObject() == &go) return true;
        return false;
    }
};

TEST_P(ZoneEventScreen, TapTargetsAreOnScreenLargeEnoughForAFingerAndClearOfTheBannerAndTextIsReadable) {
    const ScreenCase& c = GetParam();
    StartApp(false);
    // The home menu is awaited for the map list's cases too; its scene is loaded from there.
    ASSERT_TRUE(StepUntil([&] { return _app->HomeMenuShown(); }, kStartUpFrames));
    _app->StepFrames(2);
    if (c.mapList) {
        engine::SceneManager::LoadScene("MenuScene");
        // Loading may take effect a few frames after the call, so the test waits up to ten frames
        // for the scene to become active before it opens anything in it.
        ASSERT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == "MenuScene"; }, 10));
        _app->StepFrames(2);
    }
    c.open();
    _app->StepFrames(40);  // the animation done

    engine::Renderer& renderer = _app->host().renderer();
    // Drawn after the opening has run its 40 frames, so the picture shows the same state that is
    // measured below.
    renderer.Draw();
    if (const char* dir = std::getenv("ZORV_SCREENSHOT_DIR")) {
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(renderer.SaveScreenshot(std::filesystem::path(dir) / ("meta-" + c.name + ".png")));
    }

    // Looked up only after opening and after the scene change, so that the pointer belongs to the
    // scene now on screen.
    engine::GameObject* root = engine::GameObject::Find(c.root);
    ASSERT_NE(root, nullptr);
    const engine::Canvas* canvas = engine::UILayout::RootCanvasOf(*root);
    ASSERT_NE(canvas, nullptr);
    const float scale = canvas->ScaleFactor();
    const PixelRect banner = Banner(scale);
    // 48 * 2.625 = 126 canvas units, times the scale: 84 pixels at 2/3. With the one percent of
    // slack below, 83.16 is enough.
    const float finger = kButtonDp * kUnitsPerDp * scale;

    // the buttons, and the slots tapped without being buttons
    std::vector<const engine::GameObject*> targets;
    for (const engine::Button* button : root->GetComponentsInChildren<engine::Button>())
        targets.push_back(&button->gameObject());
    // An object that is both a slot and a button enters the list twice. That does no more than
    // repeat its checks and count it twice, which the lower bound of one allows for.
    for (const ZoneSlot* slot : root->GetComponentsInChildren<ZoneSlot>()) targets.push_back(&slot->gameObject());
    for (const MapSlot* slot : root->GetComponentsInChildren<MapSlot>()) targets.push_back(&slot->gameObject());
    int shown = 0;
    for (const engine::GameObject* go : targets) {
        // Targets switched off in the hierarchy are passed over, as the player cannot tap them.
        if (!go->activeInHierarchy()) continue;
        ++shown;
        const PixelRect r = OnScreen(*go);
        EXPECT_TRUE(Inside(r)) << go->name() << " runs off the screen";
        EXPECT_GE(std::min(r.x1 - r.x0, r.y1 - r.y0), finger * 0.99f) << go->name() << " is too small for a finger";
        // The overlap is tested apart from the ray below, because the banner is a computed
        // rectangle that the ray cannot hit.
        EXPECT_FALSE(r.Overlaps(banner)) << go->name() << " lies under the banner";
        EXPECT_TRUE(Reachable(*go)) << go->name() << " is covered";
    }
    // Keeps a screen without a single visible target from passing, since the loop above would then
    // check nothing.
    EXPECT_GE(shown, 1) << "a way on or out";

    for (const engine::Text* text : root->GetComponentsInChildren<engine::Text>()) {
        // Empty labels draw nothing the player could read, so neither their place nor their size
        // matters.
        if (!text->gameObject().activeInHierarchy() || text->text.empty()) continue;
        EXPECT_TRUE(Inside(OnScreen(text->gameObject()))) << "\"" << text->text << "\" runs off the screen";
        // Best-fit text is judged by the smallest size it may take, other text by its fixed size;
        // at a scale of 2/3 that has to be at least 27.
        EXPECT_GE(float(text->bestFit ? text->minFontSize : text->fontSize) * scale, 18.f)
            << "\"" << text->text << "\" is too small to read";
    }
}

// The case's name already carries the orientation, so it is unique and can serve as the test's
// suffix unchanged.
INSTANTIATE_TEST_SUITE_P(Screens, ZoneEventScreen, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
