#include "game/meta/LoadingScene.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Image.h"
#include "tests/support/HeadlessEngine.h"

namespace {

// A power of two, exact in binary, so adding up frames does not drift.
constexpr float kFrame = 1.f / 64.f;
// Four frames, 0.0625 seconds, allowed either side of the load.
constexpr double kSlack = 4 * kFrame;

TEST(LoadingSceneTest, TheBarFillsOverTwoSecondsAndTheGameSceneLoadsAfterTwoPointOne) {
    zorv::test::HeadlessEngine engine;
    int gameSceneLoads = 0;
    engine::Ref<LoadingScene> loading;
    engine.RegisterScene("LoadingScene", [&] {
        engine::GameObject& go = engine::GameObject::Create("Loading");
        auto& l = go.AddComponent<LoadingScene>();
        engine::GameObject& bar = engine::GameObject::Create("Bar");
        bar.transform().SetParent(&go.transform(), false);
        l.Bar = &bar.AddComponent<engine::Image>();
        engine::DontDestroyOnLoad(go);  // to watch it after the load
        loading = &l;
    });
    engine.RegisterScene("GameScene", [&] { ++gameSceneLoads; });
    engine.LoadScene("LoadingScene");
    engine.Tick(kFrame);
    ASSERT_TRUE(loading);
    const double opened = engine::Time::timeAsDouble();
    // Steps to a time since opening; the tiny addition stops rounding from costing an extra frame.
    auto runUntil = [&](double seconds) {
        while (engine::Time::timeAsDouble() - opened + 1e-9 < seconds) engine.Tick(kFrame);
    };

    // One frame short of 0.1 seconds, where the fill has not begun.
    runUntil(0.1 - kFrame);
    EXPECT_EQ(loading->Ratio(), 0.f);
    runUntil(1.1);
    // no ease is chosen for this bar: the tweens' default
    EXPECT_NEAR(loading->Ratio(), engine::Easing::Evaluate(engine::Easing::Default, 0.5f), 0.02f);
    // set every frame before the fill moves on: a frame behind at most
    EXPECT_NEAR(loading->Bar->transform().localScale().x, loading->Ratio(), kFrame);
    runUntil(2.1 - kSlack);
    EXPECT_EQ(gameSceneLoads, 0);
    runUntil(2.1 + kSlack);
    EXPECT_EQ(loading->Ratio(), 1.f);
    EXPECT_EQ(gameSceneLoads, 1);
}

}  // namespace
