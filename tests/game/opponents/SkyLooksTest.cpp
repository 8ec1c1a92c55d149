/*
 * Checks how two sky components treat the scene's light and render settings. Each test builds its
 * own engine and objects, assigns two sky colours to the component under test, runs one tick and
 * reads the results. The first scene has a sun and settings ready, while the second has neither.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/opponents/SkyboxPrank.h"
#include "game/opponents/UI_Environment.h"

namespace {

const engine::Color kNightTop{0.02f, 0.03f, 0.1f, 1.f};
const engine::Color kNightBottom{0.1f, 0.1f, 0.2f, 1.f};

TEST(SkyLooksTest, NightBrightensTheSunAndSetsTheSky) {
    engine::Engine engine;
    engine::GameObject& sun = engine::GameObject::Create("Directional Light");
    auto& light = sun.AddComponent<engine::Light>();
    auto& settings = engine::GameObject::Create("RenderSettings").AddComponent<engine::RenderSettings>();
    UI_Environment& night = engine::GameObject::Create("Environment").AddComponent<UI_Environment>();
    night.SkyNight = {kNightTop, kNightBottom};
    engine.Tick(1.f / 60.f);
    EXPECT_FLOAT_EQ(light.intensity, 1.5f);
    EXPECT_EQ(settings.skyTopColor, kNightTop);
    EXPECT_EQ(settings.skyBottomColor, kNightBottom);
}

TEST(SkyLooksTest, PrankSkyWorksWithoutSunOrSettingsInTheScene) {
    engine::Engine engine;
    SkyboxPrank& prank = engine::GameObject::Create("Sky").AddComponent<SkyboxPrank>();
    prank.SkyBox = {kNightBottom, kNightTop};
    engine.Tick(1.f / 60.f);
    // The scene created no settings, so finding some here means that the component supplied them.
    // A fatal check is used because the next line dereferences the pointer.
    ASSERT_NE(engine::RenderSettings::Active(), nullptr);
    EXPECT_EQ(engine::RenderSettings::Active()->skyTopColor, kNightBottom);
}

}  // namespace
