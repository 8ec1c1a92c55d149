/*
 * Drives agents over a level with a wall, frame by frame, and compares what the agent reports with
 * where its object really is. The fixture registers the navigation system and loads the level
 * before a test spawns an agent, since spawning is expected to place the agent on the mesh at
 * once. From there the tests steer through the agent's settings or move the object's transform
 * directly. Some also read the crowd's agent count to see whether an agent has joined or left.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavSystem.h"
#include "tests/engine/nav/NavTestLevels.h"

namespace {

using engine::GameObject;
using engine::NavMeshAgent;

struct NavMeshAgentTest : ::testing::Test {
    engine::Engine engine;
    engine::NavSystem nav;

    void SetUp() override {
        engine.AddSystem(nav);
        ASSERT_TRUE(nav.Load(zorv::test::WallLevel()));
    }

    NavMeshAgent& Spawn(glm::vec3 at) {
        GameObject& go = GameObject::Create("walker");
        go.transform().SetPosition(at);
        return go.AddComponent<NavMeshAgent>();
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames) { return engine.RunUntil(done, maxFrames); }
};

TEST_F(NavMeshAgentTest, WalksItsObjectRoundTheWallFacingWhereItGoes) {
    NavMeshAgent& agent = Spawn({0, 0, -8});
    agent.speed = 4.0f;
    agent.stoppingDistance = 0.5f;
    ASSERT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({0, 0, 8}));
    const float atStart = agent.remainingDistance();
    // The straight line is 16 m, so a value above 25 shows the distance is measured along the way
    // round the wall.
    EXPECT_GT(atStart, 25.0f);

    glm::vec3 previous = agent.transform().position();
    bool throughWall = false;
    int facingAway = 0;
    engine.RunUntil(
        [&] {
            const glm::vec3 now = agent.transform().position();
            // Testing the segment between two successive positions, not just the current one,
            // catches a wall jumped over within one frame.
            throughWall |= zorv::test::CrossesWall(previous, now);
            previous = now;
            const glm::vec3 v = agent.velocity();
            // Slow frames are left out, because the direction of a nearly zero velocity says
            // little. A dot product of 0.7 is about 45° off.
            if (glm::length(v) > 3.0f && glm::dot(agent.transform().forward(), glm::normalize(v)) < 0.7f) {
                ++facingAway;
            }
            // Both conditions are needed: an agent can be within the stopping distance while it is
            // still braking.
            return agent.remainingDistance() <= 0.5f && glm::length(agent.velocity()) < 0.01f;
        },
        60 * 30);
    EXPECT_FALSE(throughWall);
    EXPECT_LE(glm::distance(agent.transform().position(), glm::vec3(0, 0, 8)), 0.55f);
    // Turning at 120°/s takes a few frames at the corners; walking straight, it faces ahead.
    EXPECT_LT(facingAway, 60);
}

// Sent the other way, it turns no faster than its angular speed, each side of the way round.
TEST_F(NavMeshAgentTest, TurnsTowardsItsWayAtItsAngularSpeed) {
    for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        NavMeshAgent& agent = Spawn({0, 0, -5});
        agent.angularSpeed = 120.0f;
        ASSERT_TRUE(agent.SetDestination({8.0f * side, 0, -7}));
        glm::vec3 facing = agent.transform().forward();
        float most = 0.0f;
        for (int frame = 0; frame < 90; ++frame) {
            engine.RunFrames(1);
            const glm::vec3 now = agent.transform().forward();
            // Rounding can push the dot product of two unit vectors past 1, where acos gives NaN.
            // std::max would then keep the old maximum and hide that frame, hence the clamp.
            most = std::max(most, glm::degrees(std::acos(std::clamp(glm::dot(facing, now), -1.0f, 1.0f))));
            facing = now;
        }
        // At 60 frames a second, 120°/s is 2° a frame; the extra 0.05 absorbs rounding.
        EXPECT_LE(most, 120.0f / 60.0f + 0.05f);
        const glm::vec3 way = glm::normalize(agent.velocity());
        EXPECT_GT(glm::dot(facing, way), 0.95f) << "facing " << facing.x << "," << facing.z;
        // The first agent has to be gone before the second round spawns at the same spot, or the
        // two would share the crowd.
        engine::DestroyImmediate(agent.gameObject());
    }
}

TEST_F(NavMeshAgentTest, SettingsAndStopTakeEffectInTheFrame) {
    NavMeshAgent& agent = Spawn({-5, 0, -5});
    ASSERT_TRUE(agent.SetDestination({5, 0, -5}));
    engine.RunFrames(20);
    const float x0 = agent.transform().position().x;

    agent.SetIsStopped(true);
    // Read before a frame has run, so stopping must clear the reported velocity at once.
    EXPECT_EQ(glm::length(agent.velocity()), 0.0f);
    engine.RunFrames(20);
    EXPECT_NEAR(agent.transform().position().x, x0, 0.01f);
    EXPECT_TRUE(agent.hasPath()) << "a stopped agent keeps its destination";

    agent.SetIsStopped(false);
    // Unlike SetIsStopped, this goes through a plain field, so the agent has to pick the value up
    // during its frame update.
    agent.speed = 0.0f;  // game code freezes a monster in its attack this way
    engine.RunFrames(20);
    EXPECT_NEAR(agent.transform().position().x, x0, 0.05f);

    agent.speed = 6.0f;
    const float before = agent.remainingDistance();
    engine.RunFrames(60);
    // From standing, at 8 m/s²: 0.75 s to reach 6 m/s, then 0.25 s at it.
    EXPECT_NEAR(agent.remainingDistance(), before - 3.75f, 0.3f);
}

TEST_F(NavMeshAgentTest, MovingTheObjectTeleportsTheAgent) {
    NavMeshAgent& agent = Spawn({-5, 0, -5});
    ASSERT_TRUE(agent.SetDestination({5, 0, -5}));
    engine.RunFrames(5);
    // The transform is written directly instead of through Warp; the next frame must adopt the new
    // place, not pull the object back to the old one.
    agent.transform().SetPosition({4, 0, -9});
    engine.RunFrames(1);
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(4, 0, -9)), 0.2f) << "no walk back";
    EXPECT_TRUE(agent.hasPath()) << "it still heads for its destination";
    EXPECT_TRUE(RunUntil([&] { return agent.remainingDistance() < 0.1f; }, 60 * 5));
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(5, 0, -5)), 0.15f);
}

TEST_F(NavMeshAgentTest, DisabledAgentIsOffTheMeshUntilEnabledAgain) {
    NavMeshAgent& agent = Spawn({-5, 0, -5});
    ASSERT_TRUE(agent.SetDestination({5, 0, -5}));
    engine.RunFrames(10);
    agent.SetEnabled(false);
    // Taken after disabling, so the exact comparison below covers just the frames in which the
    // agent is off.
    const glm::vec3 at = agent.transform().position();
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({5, 0, 5}));
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    engine.RunFrames(30);
    EXPECT_EQ(agent.transform().position(), at) << "a dead rival stays where it fell";
    EXPECT_EQ(nav.Crowd()->AgentCount(), 0);

    agent.SetEnabled(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    // Enabling puts the agent back where its object stands, but the earlier destination is not
    // restored; callers must set it again.
    EXPECT_FALSE(agent.hasPath());
    EXPECT_LT(glm::distance(agent.transform().position(), at), 0.05f);
}

TEST_F(NavMeshAgentTest, WarpPlacesTheObjectAndDropsThePath) {
    NavMeshAgent& agent = Spawn({-5, 0, -5});
    agent.baseOffset = 1.0f;
    ASSERT_TRUE(agent.SetDestination({5, 0, -5}));
    ASSERT_TRUE(agent.Warp({3, 0.5f, 8}));
    // The target's y of 0.5 is snapped to the floor at 0, then baseOffset lifts the object by 1,
    // which gives y = 1.
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(3, 1, 8)), 0.1f) << "feet on the floor";
    EXPECT_FALSE(agent.hasPath());
    // At 50 m up there is no mesh in reach. The refused warp must leave the object where the first
    // one put it, which the last check confirms.
    EXPECT_FALSE(agent.Warp({0, 50, 0}));
    engine.RunFrames(10);
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(3, 1, 8)), 0.1f);
}

TEST_F(NavMeshAgentTest, DestroyedAgentLeavesTheCrowd) {
    NavMeshAgent& agent = Spawn({-5, 0, -5});
    Spawn({5, 0, -5});
    ASSERT_EQ(nav.Crowd()->AgentCount(), 2);
    engine::Destroy(agent.gameObject());
    // Destroy gets two frames to take effect before the crowd is counted.
    engine.RunFrames(2);
    EXPECT_EQ(nav.Crowd()->AgentCount(), 1);
}

}  // namespace
