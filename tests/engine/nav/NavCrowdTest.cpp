/*
 * Checks agents that walk on two navigation meshes, one with a wall and one with props. Each test
 * makes its own NavCrowd on a shared mesh, adds agents, gives them destinations and steps the
 * crowd until a condition holds or a frame limit runs out. It then compares positions, remaining
 * distances, path states or the number of frames with what is expected. The meshes are built once
 * for the suite and held as const, so a test leaves them as they were for the next.
 */
#include "engine/nav/NavCrowd.h"

#include <functional>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "tests/engine/nav/NavTestLevels.h"

namespace {

using engine::NavAgentParams;
using engine::NavCrowd;
using engine::NavPathStatus;

// A fixed step, so that frame counts convert to seconds whatever the speed of the machine: 60
// frames are 1 s.
constexpr float kFrame = 1.0f / 60.0f;

class NavCrowdTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        _wall = zorv::test::BuildOrFail(zorv::test::WallLevel());
        _props = zorv::test::BuildOrFail(zorv::test::PropLevel());
    }
    static void TearDownTestSuite() {
        _wall.reset();
        _props.reset();
    }
    // If a mesh could not be built, the fatal failure here makes googletest skip the test body, so
    // no crowd is made on a null mesh.
    void SetUp() override { ASSERT_TRUE(_wall && _props); }

    // Runs frames until `done` holds or maxFrames pass; returns the frames it took (or maxFrames).
    static int RunUntil(NavCrowd& crowd, int maxFrames, const std::function<bool()>& done,
                        const std::function<void()>& eachFrame = {}) {
        // The condition is tested before each step, so one that already holds returns 0 without an
        // update. It is not tested after the last step: if it becomes true only there, the result
        // is still maxFrames and the caller takes it for a timeout.
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) {
                return frame;
            }
            crowd.Update(kFrame);
            if (eachFrame) {
                eachFrame();
            }
        }
        return maxFrames;
    }

    static std::shared_ptr<const engine::NavMesh> _wall;
    static std::shared_ptr<const engine::NavMesh> _props;
};
// Static members need these definitions outside the class. Both are null until SetUpTestSuite has
// run.
std::shared_ptr<const engine::NavMesh> NavCrowdTest::_wall;
std::shared_ptr<const engine::NavMesh> NavCrowdTest::_props;

TEST_F(NavCrowdTest, AgentWalksAroundTheWallAndStopsWithinStoppingDistance) {
    NavCrowd crowd(_wall);
    NavAgentParams params;
    params.speed = 4.0f;
    params.stoppingDistance = 0.5f;
    const auto agent = crowd.AddAgent({0, 0, -8}, params);
    ASSERT_NE(agent, NavCrowd::kNoAgent);
    const glm::vec3 goal(0, 0, 8);
    ASSERT_TRUE(crowd.SetDestination(agent, goal));
    EXPECT_EQ(crowd.PathStatus(agent), NavPathStatus::Complete);
    // A straight path would have two corners, the start and the goal; a third means at least one
    // turn.
    EXPECT_GE(crowd.Path(agent).corners.size(), 3u) << "the path turns round the wall";

    glm::vec3 previous = crowd.Position(agent);
    bool walkedThroughWall = false;
    // The limit is 1800 frames, or 30 s. The lower bound checked further down is 25 / 4 * 60 = 375
    // frames, so the agent has ample time to arrive but cannot have taken a short cut.
    const int frames = RunUntil(
        crowd, 60 * 30, [&] { return crowd.HasArrived(agent); },
        [&] {
            const glm::vec3 now = crowd.Position(agent);
            // Tests the stretch between two positions and not just the new one, so a wall passed
            // within a single step is noticed. The |= keeps an earlier hit.
            walkedThroughWall |= zorv::test::CrossesWall(previous, now);
            previous = now;
        });
    ASSERT_LT(frames, 60 * 30) << "never arrived; stands at " << previous.x << ", " << previous.z;
    EXPECT_FALSE(walkedThroughWall);
    // Measured in a straight line to the goal, with 0.05 m to spare; the crowd's own figure on the
    // next line has to keep to 0.5.
    EXPECT_LE(glm::distance(crowd.Position(agent), goal), 0.5f + 0.05f);
    EXPECT_LE(crowd.RemainingDistance(agent), 0.5f);
    // Around an end of the wall at 4 m/s takes well over 25 m / 4 m/s.
    EXPECT_GT(frames, static_cast<int>(25.0f / 4.0f * 60.0f));

    const glm::vec3 stoppedAt = crowd.Position(agent);
    // A condition that never holds turns RunUntil into a plain run of the given number of frames,
    // here one second.
    RunUntil(crowd, 60, [] { return false; });
    EXPECT_LT(glm::distance(crowd.Position(agent), stoppedAt), 0.01f) << "an arrived agent stops steering";
    EXPECT_LT(glm::length(crowd.Velocity(agent)), 0.01f);
}

TEST_F(NavCrowdTest, RemainingDistanceFollowsThePath) {
    NavCrowd crowd(_wall);
    const auto agent = crowd.AddAgent({0, 0, -8});
    EXPECT_EQ(crowd.RemainingDistance(agent), 0.0f) << "no destination, no distance";

    ASSERT_TRUE(crowd.SetDestination(agent, {0, 0, 8}));
    const float atStart = crowd.RemainingDistance(agent);
    EXPECT_NEAR(atStart, _wall->CalculatePath({0, 0, -8}, {0, 0, 8}, engine::kNavAllAreas).Length(), 0.5f)
        << "known at once, along the path and not straight through the wall";

    float last = atStart;
    int rises = 0;
    int disagreements = 0;  // IsWithin is the remaining distance compared, only cheaper
    const auto agrees = [&] {
        // Counts the distances at which the two answers differ instead of asserting, so that a
        // single check after the walk covers its frames.
        for (const float d : {0.5f, 5.0f, 12.0f, 17.0f, 40.0f})
            disagreements += crowd.IsWithin(agent, d) != (crowd.RemainingDistance(agent) <= d);
    };
    agrees();
    RunUntil(
        crowd, 120, [] { return false; },
        [&] {
            const float now = crowd.RemainingDistance(agent);
            // Rises of up to 0.05 m from one frame to the next are let through; a larger one would
            // mean that the distance jumped while the agent walked towards the same goal.
            rises += now > last + 0.05f;
            last = now;
            agrees();
        });
    EXPECT_EQ(rises, 0);
    EXPECT_LT(last, atStart - 5.0f) << "two seconds of walking";

    // Walked to the end, where the distance comes from the crowd's own corners: a new
    // destination is measured at once, not from the corners of the old path.
    RunUntil(
        crowd, 600, [&] { return crowd.HasArrived(agent); }, agrees);
    EXPECT_EQ(disagreements, 0);
    ASSERT_TRUE(crowd.HasArrived(agent));
    EXPECT_LT(crowd.RemainingDistance(agent), 0.5f);
    ASSERT_TRUE(crowd.SetDestination(agent, {0, 0, -8}));
    // The way back is as long as the way out, so the first distance serves as the expected value.
    // It is checked before an update and again after one, because the new path has to be measured
    // correctly at both moments.
    EXPECT_NEAR(crowd.RemainingDistance(agent), atStart, 0.5f);
    RunUntil(crowd, 1, [] { return false; });
    EXPECT_NEAR(crowd.RemainingDistance(agent), atStart, 0.5f);

    crowd.ResetPath(agent);
    EXPECT_EQ(crowd.RemainingDistance(agent), 0.0f);
    EXPECT_FALSE(crowd.HasPath(agent));
}

TEST_F(NavCrowdTest, StoppedAgentKeepsItsDestinationAndResumes) {
    NavCrowd crowd(_wall);
    const auto agent = crowd.AddAgent({-5, 0, -5});
    ASSERT_TRUE(crowd.SetDestination(agent, {5, 0, -5}));
    RunUntil(crowd, 30, [] { return false; });
    // The agent must be moving by now, or the stop below would prove nothing.
    ASSERT_GT(glm::length(crowd.Velocity(agent)), 0.5f);

    crowd.SetStopped(agent, true);
    // Compared with exactly zero and before another Update, so SetStopped itself has to clear the
    // velocity.
    EXPECT_EQ(glm::length(crowd.Velocity(agent)), 0.0f) << "stops at once";
    const glm::vec3 stoppedAt = crowd.Position(agent);
    const float remaining = crowd.RemainingDistance(agent);
    RunUntil(crowd, 60, [] { return false; });
    EXPECT_LT(glm::distance(crowd.Position(agent), stoppedAt), 0.01f);
    EXPECT_NEAR(crowd.RemainingDistance(agent), remaining, 0.01f);
    EXPECT_TRUE(crowd.HasPath(agent));

    crowd.SetStopped(agent, false);
    const int frames = RunUntil(crowd, 60 * 10, [&] { return crowd.HasArrived(agent); });
    EXPECT_LT(frames, 60 * 10);
    EXPECT_LT(glm::distance(crowd.Position(agent), glm::vec3(5, 0, -5)), 0.1f);
}

TEST_F(NavCrowdTest, SettingTheSameDestinationAgainKeepsTheArrival) {
    NavCrowd crowd(_wall);
    const auto agent = crowd.AddAgent({-5, 0, -5});
    ASSERT_TRUE(crowd.SetDestination(agent, {-3, 0, -5}));
    ASSERT_LT(RunUntil(crowd, 600, [&] { return crowd.HasArrived(agent); }), 600);
    // The game sets its destination every frame.
    for (int i = 0; i < 10; ++i) {
        // Repeating a destination must not start the path afresh. That could make HasArrived false
        // again, and a caller that sets its goal each frame might then never see the arrival.
        ASSERT_TRUE(crowd.SetDestination(agent, {-3, 0, -5}));
        crowd.Update(kFrame);
        EXPECT_TRUE(crowd.HasArrived(agent));
    }
}

TEST_F(NavCrowdTest, ChasingAMovingTargetReachesIt) {
    NavCrowd crowd(_wall);
    NavAgentParams params;
    params.speed = 5.0f;
    params.stoppingDistance = 1.0f;
    const auto agent = crowd.AddAgent({-12, 0, -12}, params);
    // The quarry runs slower along the far side of the wall.
    glm::vec3 quarry(-12, 0, 8);
    const int frames = RunUntil(
        crowd, 60 * 20, [&] { return glm::distance(crowd.Position(agent), quarry) <= 1.1f; },
        [&] {
            // Runs at 2 m/s against the agent's 5 and halts at x = 12. From -12 that takes 12 s of
            // the 20 s limit, so the agent may also catch it standing still.
            quarry.x = std::min(quarry.x + 2.0f * kFrame, 12.0f);
            ASSERT_TRUE(crowd.SetDestination(agent, quarry));
        });
    EXPECT_LT(frames, 60 * 20);
}

TEST_F(NavCrowdTest, UnreachableDestinationEndsAtTheNearestReachablePoint) {
    NavCrowd crowd(_props);
    const auto agent = crowd.AddAgent({0, 0, 0});
    // A point that cannot be reached is still accepted; the path status is what tells the caller
    // that the path stops short of it.
    ASSERT_TRUE(crowd.SetDestination(agent, {-8, 2, -8}));  // the platform top
    EXPECT_EQ(crowd.PathStatus(agent), NavPathStatus::Partial);
    ASSERT_LT(RunUntil(crowd, 60 * 10, [&] { return crowd.HasArrived(agent); }), 60 * 10)
        << "stands at the foot of the platform instead of pushing on";
    EXPECT_LT(crowd.Position(agent).y, 0.3f);
    EXPECT_LE(crowd.RemainingDistance(agent), 0.5f) << "so callers that wait for ≤ 0.5 pick a new point";

    EXPECT_FALSE(crowd.SetDestination(agent, {80, 0, 80})) << "nothing on the mesh near it";
    EXPECT_EQ(crowd.PathStatus(agent), NavPathStatus::Partial) << "the old path stays";
}

TEST_F(NavCrowdTest, AgentsOnlyStartOnTheMesh) {
    // Room for two agents, so a third is refused until one is removed. The failed add above the
    // map must not use up a place.
    NavCrowd crowd(_wall, 2);
    EXPECT_EQ(crowd.AddAgent({0, 20, 0}), NavCrowd::kNoAgent) << "far above the map";
    const auto a = crowd.AddAgent({-5, 0.5f, -5});
    ASSERT_NE(a, NavCrowd::kNoAgent);
    EXPECT_NEAR(crowd.Position(a).y, 0.0f, 0.25f) << "put on the floor";
    const auto b = crowd.AddAgent({5, 0, -5});
    EXPECT_NE(b, NavCrowd::kNoAgent);
    EXPECT_EQ(crowd.AddAgent({5, 0, 5}), NavCrowd::kNoAgent) << "the crowd is full";
    crowd.RemoveAgent(a);
    EXPECT_FALSE(crowd.Contains(a));
    EXPECT_EQ(crowd.AgentCount(), 1);
    EXPECT_NE(crowd.AddAgent({5, 0, 5}), NavCrowd::kNoAgent) << "the freed place is used again";
}

TEST_F(NavCrowdTest, WarpMovesWithoutWalkingAndDropsThePath) {
    NavCrowd crowd(_wall);
    const auto agent = crowd.AddAgent({0, 0, -8});
    const auto other = crowd.AddAgent({-5, 0, -8});
    ASSERT_TRUE(crowd.SetDestination(agent, {0, 0, 8}));
    ASSERT_TRUE(crowd.SetDestination(other, {-5, 0, -2}));
    crowd.Update(kFrame);

    // Asked for a point 1 m above the floor; the agent is expected on the floor itself, at y = 0
    // within 0.3 m.
    ASSERT_TRUE(crowd.Warp(agent, {3, 1, 8}));
    EXPECT_LT(glm::distance(crowd.Position(agent), glm::vec3(3, 0, 8)), 0.3f);
    EXPECT_FALSE(crowd.HasPath(agent));
    EXPECT_EQ(crowd.RemainingDistance(agent), 0.0f);
    EXPECT_TRUE(crowd.HasPath(other)) << "the other agent is untouched";

    EXPECT_FALSE(crowd.Warp(agent, {0, 40, 0}));
    EXPECT_LT(glm::distance(crowd.Position(agent), glm::vec3(3, 0, 8)), 0.3f) << "a failed warp leaves it";
    // Half a second of updates shows that neither the dropped path nor the refused warp sets the
    // agent moving.
    RunUntil(crowd, 30, [] { return false; });
    EXPECT_LT(glm::distance(crowd.Position(agent), glm::vec3(3, 0, 8)), 0.3f) << "and it stands";
}

TEST_F(NavCrowdTest, SixteenAgentsCrossingDoNotLeaveTheMesh) {
    NavCrowd crowd(_wall);
    std::vector<NavCrowd::AgentId> agents;
    for (int i = 0; i < 16; ++i) {
        // Starts run from x = -12 to 12 in steps of 1.6 m: i = 15 gives -12 + 24 = 12. Odd agents
        // start at z = -8 and even ones at 8, and each heads for its start mirrored through the
        // origin, so their ways cross in the middle.
        const float x = -12.0f + 1.6f * static_cast<float>(i);
        agents.push_back(crowd.AddAgent({x, 0, i % 2 ? -8.0f : 8.0f}));
        ASSERT_TRUE(crowd.SetDestination(agents.back(), {-x, 0, i % 2 ? 8.0f : -8.0f}));
    }
    int arrived = 0;
    RunUntil(crowd, 60 * 40, [&] {
        // Counted afresh on each call, so an agent pushed away again no longer counts, and the
        // check after the run sees the latest number.
        arrived = 0;
        for (auto a : agents) {
            // Within 1.5 m is near enough, since neighbours may keep an agent from standing
            // exactly on its goal.
            arrived += crowd.HasArrived(a) || crowd.RemainingDistance(a) < 1.5f;
        }
        return arrived == 16;
    });
    EXPECT_EQ(arrived, 16);
    engine::NavMeshHit hit;
    for (auto a : agents) {
        // With a search radius of only 0.05 m, a hit means that the agent stands on the mesh and
        // not merely near it.
        EXPECT_TRUE(_wall->SamplePosition(crowd.Position(a), 0.05f, engine::kNavAllAreas, hit));
    }
}

}  // namespace
