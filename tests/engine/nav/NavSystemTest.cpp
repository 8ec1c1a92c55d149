/*
 * Checks how a NavSystem gains, loses and reuses its mesh, and what agents and the static scene
 * queries do in each state. An Engine must exist, the system must be installed in it and a level
 * must be loaded before SamplePosition or an agent's SetDestination can succeed; the tests step
 * through those stages and expect a plain false at the earlier ones.
 */
#include "engine/nav/NavSystem.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/engine/nav/NavTestLevels.h"

namespace {

using engine::GameObject;
using engine::kNavWalkableAreaMask;
using engine::NavMeshAgent;
using engine::NavMeshHit;
using engine::NavSystem;

TEST(NavSystemTest, AgentsCreatedBeforeTheMeshJoinWhenTheLevelLoads) {
    engine::Engine engine;
    NavSystem nav;
    engine.AddSystem(nav);
    GameObject& go = GameObject::Create("monster");
    // Starts 0.6 m above the floor, so the later check for y = 0 within 0.05 can pass only if
    // joining the mesh moved the object.
    go.transform().SetPosition({4, 0.6f, -4});
    NavMeshAgent& agent = go.AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({4, 0, 4}));
    engine.RunFrames(3);
    EXPECT_EQ(go.transform().position(), glm::vec3(4, 0.6f, -4)) << "without a mesh nothing moves it";

    ASSERT_TRUE(nav.Load(zorv::test::WallLevel()));
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_NEAR(go.transform().position().y, 0.0f, 0.05f) << "put on the floor";
    EXPECT_TRUE(agent.SetDestination({4, 0, 4}));
}

TEST(NavSystemTest, SceneQueriesNeedAnInstalledSystemWithAMesh) {
    NavMeshHit hit;
    EXPECT_FALSE(NavSystem::SamplePosition({0, 0, 0}, 5, kNavWalkableAreaMask, hit)) << "no engine";
    engine::Engine engine;
    NavSystem nav;
    EXPECT_FALSE(NavSystem::SamplePosition({5, 0, 5}, 5, kNavWalkableAreaMask, hit)) << "not installed";
    engine.AddSystem(nav);
    EXPECT_FALSE(NavSystem::SamplePosition({5, 0, 5}, 5, kNavWalkableAreaMask, hit)) << "no level";
    ASSERT_TRUE(nav.Load(zorv::test::WallLevel()));
    EXPECT_TRUE(NavSystem::SamplePosition({5, 0, 5}, 5, kNavWalkableAreaMask, hit));
    // The straight line at x = 0 is blocked, but the wall ends at x = ±10 and the floor at ±15, so
    // a complete path round it exists.
    EXPECT_EQ(NavSystem::CalculatePath({0, 0, -8}, {0, 0, 8}, kNavWalkableAreaMask).status,
              engine::NavPathStatus::Complete);
}

TEST(NavSystemTest, FailedLoadLeavesNoMeshAndSaysWhy) {
    engine::Engine engine;
    NavSystem nav;
    engine.AddSystem(nav);
    // A good load comes first, so the null mesh and crowd below show that the failed load dropped
    // what was there.
    ASSERT_TRUE(nav.Load(zorv::test::WallLevel()));
    engine::LogCapture log;
    EXPECT_FALSE(nav.Load(engine::NavGeometry{}));
    EXPECT_EQ(nav.Mesh(), nullptr);
    EXPECT_EQ(nav.Crowd(), nullptr);
    EXPECT_TRUE(log.Contains("no triangles"));
}

TEST(NavSystemTest, SceneChangeDropsTheMeshAndReloadingTheLevelReusesIt) {
    engine::Engine engine;
    NavSystem nav;
    engine.AddSystem(nav);
    engine.RegisterScene("GameScene", [&] {
        ASSERT_TRUE(nav.Load(zorv::test::WallLevel()));
        GameObject::Create("bot").AddComponent<NavMeshAgent>();
    });
    engine.LoadScene("GameScene");
    engine.Tick(1.0f / 60);
    ASSERT_TRUE(nav.Crowd());
    const auto firstMesh = nav.Mesh();

    engine.LoadScene("GameScene");
    engine.Tick(1.0f / 60);
    EXPECT_EQ(nav.Mesh(), firstMesh);
    // Two loads but one build: the second WallLevel() is a new object with equal geometry, and the
    // cache still matches it.
    EXPECT_EQ(nav.Cache().BuildCount(), 1);
    EXPECT_EQ(nav.Crowd()->AgentCount(), 1) << "only the new scene's bot";
}

}  // namespace
