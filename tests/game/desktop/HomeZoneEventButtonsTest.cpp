// The home menu's map, event and gift buttons in the desktop game, clicked with the mouse: each
// opens its screen and the screen's close button brings the home menu back; the zone list leads
// on to the map list and its home button back to the game scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/FakeInput.h"
#include "engine/input/InputSystem.h"
#include "game/desktop/DesktopApp.h"
#include "game/meta/PopupMap.h"
#include "game/meta/PopupRewardEvent.h"
#include "game/meta/PopupSpecialEvent.h"
#include "game/meta/PopupZone.h"
#include "game/save/ZoneModels.h"
#include "tests/support/OffscreenGameTest.h"

namespace {

class HomeZoneEventButtonsTest : public zorv::test::OffscreenGameTest {
protected:
    HomeZoneEventButtonsTest() : OffscreenGameTest(1280, 720) {}

    void Start() {
        StartApp(false);
        ASSERT_TRUE(StepUntil([&] { return _app->HomeMenuShown(); }, kStartUpFrames));
        _app->StepFrames(2);
    }
    // A left click at the centre of the element at `path` below the canvas.
    void Click(const std::string& path) {
        engine::GameObject* canvas = engine::GameObject::Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        engine::Transform* t = canvas->transform().Find(path);
        ASSERT_NE(t, nullptr) << path;
        ASSERT_TRUE(t->gameObject().activeInHierarchy()) << path;
        engine::InputSystem& input = engine::InputSystem::Current();
        input.MouseMove(engine::FakeInput::CenterOf(t->gameObject()), {0.f, 0.f});
        _app->StepFrames(1);
        input.MouseButtonDown(engine::MouseButton::Left);
        _app->StepFrames(1);
        input.MouseButtonUp(engine::MouseButton::Left);
        _app->StepFrames(1);
    }
};

struct ButtonCase {
    const char* button;
    const char* close;
    std::function<bool()> shown;
};

TEST_F(HomeZoneEventButtonsTest, EachButtonOpensItsScreenAndItsCloseButtonGoesBackToTheHomeMenu) {
    Start();
    ZoneModels::PassLevel(0, 3);  // far enough for the zone list
    const std::string menu = "Menu/HomeZoneEventButtons/";
    const ButtonCase cases[] = {
        {"ButtonMap", "Popups/PopupZone/Panel/Card/Face/ButtonClose",
         [] { return PopupZone::Instance().PopupBase->IsShow; }},
        {"EventReward/Panel", "Popups/PopupRewardEvent/Panel/Card/Face/ButtonClose",
         [] { return PopupRewardEvent::Instance().PopupBase->IsShow; }},
        {"ButtonLunaNewYear", "Popups/PopupSpecialEvent/Panel/Card/Face/ButtonClose",
         [] { return PopupSpecialEvent::Instance().PopupBase->IsShow; }},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.button);
        Click(menu + c.button);
        EXPECT_TRUE(c.shown());
        _app->StepFrames(30);
        Click(c.close);
        _app->StepFrames(30);
        EXPECT_FALSE(c.shown());
        EXPECT_TRUE(_app->HomeMenuShown());
    }
}

TEST_F(HomeZoneEventButtonsTest, TheZoneListLeadsToTheMapListAndItsHomeButtonBack) {
    Start();
    ZoneModels::PassLevel(0, 3);
    Click("Menu/HomeZoneEventButtons/ButtonMap");
    _app->StepFrames(30);
    Click("Popups/PopupZone/Panel/Card/Face/ButtonMaps");
    EXPECT_TRUE(PopupMap::Instance().PopupBase->IsShow);
    _app->StepFrames(30);
    Click("Popups/PopupMap/Panel/Card/Face/ButtonOpen");
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == "MenuScene"; }, 10));
    _app->StepFrames(5);
    Click("ButtonHome");
    ASSERT_TRUE(StepUntil([&] { return _app->HomeMenuShown(); }, 60)) << "back on the home menu";
}

}  // namespace
