/*
 * Taps the recording keys on a fake input and checks what each press leads to: hiding the
 * interface, opening the pause popup or skipping a level. The scene is registered as a callback,
 * so a skip rebuilds its objects, points the fixture's references at the new ones and raises the
 * load count. The skip position is static and outlives both scene loads and tests, which lets
 * repeated presses add up but also means it has to be reset before each count.
 */
#include "game/hud/UI_Marketing.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HudScene.h"
#include "engine/core/Log.h"
#include "engine/input/FakeInput.h"
#include "game/foundation/PopupBase.h"
#include "game/popups/PopupPause.h"
#include "game/save/ZoneModels.h"

namespace {

using engine::KeyCode;

// "GameScene" as the recording keys see it: two interface parts to hide and the pause popup.
// Every load of it counts; a level skip is one.
struct MarketingTest : hudtest::HudTest {
    engine::FakeInput input;
    engine::LogCapture log;
    int loads = 0;
    engine::Ref<UI_Marketing> marketing;
    engine::Ref<engine::Transform> hud, controls;

    MarketingTest() {
        UI_Marketing::ResetSkipLevel();
        engine.RegisterScene("GameScene", [this] {
            ++loads;
            auto& m = engine::GameObject::Create("GamePlay").AddComponent<UI_Marketing>();
            hud = engine::GameObject::Create("Hud").transform();
            controls = engine::GameObject::Create("Controls").transform();
            m.HideList = {hud, controls};
            marketing = m;
            auto& pause = engine::GameObject::Create("PopupPause");
            auto& window = pause.AddComponent<Pellan::PopupBase>();
            window.TweenType = Pellan::PopupTweenType::Static;
            window.PanelMain = engine::GameObject::Create("Panel").transform();
            pause.AddComponent<PopupPause>().PopupBase = window;
        });
        engine.LoadScene("GameScene");
        Frames(2);
        // The load that set up the scene has been counted by now. Zeroing here leaves only the
        // loads caused by key presses.
        loads = 0;
    }
    ~MarketingTest() override { UI_Marketing::ResetSkipLevel(); }

    void Press(KeyCode key) {
        input.Tap(key);
        input.RunFrames(engine, 2, hudtest::kFrame);
    }
    static bool PauseShown() { return PopupPause::Instance().PopupBase->IsShow; }
};

TEST_F(MarketingTest, HHidesTheInterfaceAndBringsItBack) {
    Press(KeyCode::H);
    EXPECT_TRUE(marketing->IsHide());
    // A hidden part is scaled to 0.01, and the second press puts it back to 1.
    EXPECT_EQ(hud->localScale(), glm::vec3(0.01f));
    EXPECT_EQ(controls->localScale(), glm::vec3(0.01f));
    Press(KeyCode::H);
    EXPECT_FALSE(marketing->IsHide());
    EXPECT_EQ(hud->localScale(), glm::vec3(1.f));
    EXPECT_EQ(controls->localScale(), glm::vec3(1.f));
}

TEST_F(MarketingTest, EscapeOpensThePause) {
    Press(KeyCode::Escape);
    EXPECT_TRUE(PauseShown());
    EXPECT_FALSE(marketing->IsHide());
}

TEST_F(MarketingTest, OnlyTheFirstOfTheKeysPressedTogetherActs) {
    // The order of the taps does not decide: H comes last here and still wins. Without H, Escape
    // wins over N, so the load count stays at 0 both times.
    input.Tap(KeyCode::N);
    input.Tap(KeyCode::Escape);
    input.Tap(KeyCode::H);
    input.RunFrames(engine, 2, hudtest::kFrame);
    EXPECT_TRUE(marketing->IsHide());
    EXPECT_FALSE(PauseShown());
    EXPECT_EQ(loads, 0);
    input.Tap(KeyCode::N);
    input.Tap(KeyCode::Escape);
    input.RunFrames(engine, 2, hudtest::kFrame);
    EXPECT_TRUE(PauseShown());
    EXPECT_EQ(loads, 0);
}

// N walks through the current zone's levels and wraps around: each press passes the chosen
// level (so the next one is played) and loads the game scene anew.
TEST_F(MarketingTest, NSkipsThroughTheZonesLevelsAndWraps) {
    struct Case {
        int zone, presses;
        int level;  // chosen by the last press
        bool logged;
    };
    // The position starts at 0 and each press adds one, but past the last level it falls to -1,
    // not 0. In zone 0 press 23 gives 23, press 24 gives -1 and press 25 gives 0; in zone 1 the
    // fall comes at press 4, so press 6 gives 1.
    const Case cases[] = {{0, 1, 1, true},  {0, 23, 23, true}, {0, 24, -1, true}, {0, 25, 0, true},
                          {1, 3, 3, false}, {1, 4, -1, false}, {1, 6, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("zone " + std::to_string(c.zone) + ", " + std::to_string(c.presses) + " presses");
        UI_Marketing::ResetSkipLevel();
        ZoneModels::SetCurrentZoneId(c.zone);
        loads = 0;
        log.Clear();
        for (int i = 0; i < c.presses; ++i) Press(KeyCode::N);
        EXPECT_EQ(UI_Marketing::SkipLevel(), c.level);
        EXPECT_EQ(loads, c.presses);
        // Passing level -1 stores 0, so after the wrap the zone is played from its first level
        // again.
        EXPECT_EQ(ZoneModels::GetLevelId(c.zone), c.level + 1) << "the chosen level passed";
        const std::vector<std::string> lines = log.Debugs();
        ASSERT_EQ(lines.size(), c.logged ? std::size_t(c.presses) : 0u);
        if (c.logged) EXPECT_EQ(lines.back(), std::to_string(c.level));
    }
}

TEST_F(MarketingTest, NInAnotherZoneKeepsTheLevelItHad) {
    ZoneModels::SetCurrentZoneId(0);
    Press(KeyCode::N);
    Press(KeyCode::N);
    // Two presses in zone 0 brought the position to 2. The press in zone 2 leaves it there but
    // still loads the scene, which makes three loads.
    ZoneModels::SetCurrentZoneId(2);
    Press(KeyCode::N);
    EXPECT_EQ(UI_Marketing::SkipLevel(), 2);
    EXPECT_EQ(loads, 3);
}

}  // namespace
