/*
 * Checks the component that moves from one scene to another by itself: with a scene name it loads
 * that scene once, without one it stays and logs a single error.
 */
#include "engine/platform/SceneForward.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneDocuments.h"

namespace engine {
namespace {

TEST(SceneForwardTest, GoesOnToItsSceneAfterItsFirstFrame) {
    Engine engine;
    int built = 0;
    engine.RegisterScene("Next", [&] { ++built; });
    auto roots = SceneDocuments::LoadDocumentText(
        R"({"objects": [{"name": "Splash", "components": {"SceneForward": {"sceneName": "Next"}}}]})", "splash");
    ASSERT_TRUE(roots) << roots.error().ToString();
    // This tick is the splash's first frame; the request made in it is carried out by the second
    // tick, where the builder runs.
    engine.Tick(1.f / 60.f);
    EXPECT_EQ(built, 0) << "a scene load waits for the start of the next frame";
    engine.Tick(1.f / 60.f);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(engine.ActiveSceneName(), "Next");
    engine.RunFrames(3);
    EXPECT_EQ(built, 1);
}

TEST(SceneForwardTest, WithoutASceneNameItStaysAndSaysSo) {
    Engine engine;
    LogCapture log;
    GameObject::Create("Splash").AddComponent<SceneForward>();
    engine.RunFrames(2);
    EXPECT_EQ(engine.ActiveSceneName(), "");
    ASSERT_EQ(log.Errors().size(), 1u);
    // The error has to name the game object, so that the faulty one can be found.
    EXPECT_NE(log.Errors()[0].find("Splash"), std::string::npos);
}

}  // namespace
}  // namespace engine
