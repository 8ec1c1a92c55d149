/*
 * Drives walkers over the wall level and checks the order in which waypoints are reached, where
 * the walker ends up, and how stopping, playing, reversing and waiting act on one another. The
 * mover chooses the target and the agent does the walking; on arrival the mover's callback appends
 * the waypoint's index to `reached`, which the tests compare with the expected order. A mover
 * given its path before the first frame sets off without a call to Play(). Frames last 1/60 s, so
 * 30 of them at 5 m/s cover about 2.5 m.
 */
#include "engine/nav/WaypointMover.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/SightDetector.h"
#include "engine/scene/SceneDocuments.h"
#include "tests/engine/nav/NavTestLevels.h"

namespace {

using engine::GameObject;
using engine::NavMeshAgent;
using engine::Ref;
using engine::Transform;
using engine::WaypointLoop;
using engine::WaypointMover;

using Indices = std::vector<int>;

// The wall level (a wall across the middle, z in [-0.5, 0.5], x in [-10, 10]) and a walker on
// its far side whose mover notes every waypoint reached.
struct WaypointMoverTest : ::testing::Test {
    engine::Engine engine;
    engine::NavSystem nav;
    // Indices in the order of arrival. Every walker of a test appends to this one list, so a test
    // that makes several walkers must clear it between them.
    Indices reached;

    void SetUp() override {
        engine.AddSystem(nav);
        ASSERT_TRUE(nav.Load(zorv::test::WallLevel()));
    }

    Transform& Point(glm::vec3 at, Transform* parent = nullptr) {
        GameObject& go = GameObject::Create("Waypoint");
        go.transform().SetPosition(at);
        // The position is set before the parent. The one root used here sits at the origin, so
        // world and local values agree either way.
        if (parent) go.transform().SetParent(parent);
        return go.transform();
    }
    std::vector<Ref<Transform>> Path(std::initializer_list<glm::vec3> points) {
        std::vector<Ref<Transform>> path;
        for (const glm::vec3& p : points) path.emplace_back(&Point(p));
        return path;
    }
    // Three waypoints on the near side of the wall, 6 m apart.
    std::vector<Ref<Transform>> Triangle() { return Path({{-6, 0, -3}, {0, 0, -3}, {0, 0, -9}}); }

    // Builds a walker that starts by itself once frames run. The fields are set after
    // AddComponent, which is early enough because no frame has passed yet. The callback keeps a
    // pointer to the fixture, so the walker must not outlive it.
    WaypointMover& Walker(glm::vec3 at, std::vector<Ref<Transform>> path, WaypointLoop loop = WaypointLoop::PingPong) {
        GameObject& go = GameObject::Create("Walker");
        go.transform().SetPosition(at);
        go.AddComponent<NavMeshAgent>();
        WaypointMover& mover = go.AddComponent<WaypointMover>();
        mover.waypoints = std::move(path);
        mover.loopType = loop;
        mover.speed = 5.0f;
        mover.WaypointReachedCallback.Add([this](int i) { reached.push_back(i); });
        return mover;
    }
    // Runs frames until at least n waypoints were reached, by default for no more than 1800
    // frames, or 30 s. The count covers everything since `reached` was last cleared, not just
    // arrivals after this call.
    bool ReachCount(std::size_t n, int maxFrames = 60 * 30) {
        return engine.RunUntil([&] { return reached.size() >= n; }, maxFrames);
    }
    static glm::vec3 At(const WaypointMover& m) { return m.transform().position(); }
};

TEST_F(WaypointMoverTest, WalksItsWaypointsInOrderFacingTheWayItWalks) {
    WaypointMover& mover = Walker({-6, 0, -9}, Triangle(), WaypointLoop::Once);
    int finished = 0;
    mover.PathFinishedCallback.Add([&] { ++finished; });
    NavMeshAgent& agent = *mover.gameObject().GetComponent<NavMeshAgent>();

    int facingAway = 0;
    ASSERT_TRUE(engine.RunUntil(
        [&] {
            const glm::vec3 v = agent.velocity();
            // The speed test comes first, which keeps slow starts and stops out of the count and a
            // zero vector out of normalize. A dot product under 0.8 means facing more than about
            // 37° away from the motion.
            if (glm::length(v) > 3.0f && glm::dot(mover.transform().forward(), glm::normalize(v)) < 0.8f) ++facingAway;
            return mover.IsFinished();
        },
        60 * 20));
    EXPECT_EQ(reached, (Indices{0, 1, 2}));
    EXPECT_EQ(finished, 1);
    EXPECT_LT(glm::distance(At(mover), glm::vec3(0, 0, -9)), 0.3f);
    EXPECT_FLOAT_EQ(agent.speed, 5.0f) << "it walks at the mover's speed";
    EXPECT_LT(facingAway, 30) << "a few frames of turning at each corner, facing ahead otherwise";

    // Two more seconds, enough to show a walker that sets off again or drifts from the last
    // waypoint.
    engine.RunFrames(120);
    EXPECT_EQ(reached.size(), 3u) << "a finished path stays finished";
    EXPECT_LT(glm::distance(At(mover), glm::vec3(0, 0, -9)), 0.3f);
}

TEST_F(WaypointMoverTest, AtTheLastWaypointItLoopsTurnsBackOrStops) {
    struct Case {
        WaypointLoop loop;
        Indices order;
    };
    // PingPong names an end waypoint once per turn: after 0, 1, 2 it goes back to 1, not to 2
    // again. Seven arrivals are enough to show both of its turns and two wraps of Loop.
    const Case cases[] = {
        {WaypointLoop::Loop, {0, 1, 2, 0, 1, 2, 0}},
        {WaypointLoop::PingPong, {0, 1, 2, 1, 0, 1, 2}},
        {WaypointLoop::Once, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.loop));
        reached.clear();
        WaypointMover& mover = Walker({-6, 0, -9}, Triangle(), c.loop);
        // The result is ignored on purpose: Once stops at three arrivals and uses up the whole
        // limit of 1500 frames, which also proves that no fourth one comes. The comparison below
        // judges all three cases.
        ReachCount(7, 60 * 25);
        EXPECT_EQ(reached, c.order);
        // Without this the old walker would go on adding its arrivals to the list of the next
        // case.
        engine::DestroyImmediate(mover.gameObject());
    }
}

TEST_F(WaypointMoverTest, StopPausesWhereItIsAndPlayGoesOnToTheSameWaypoint) {
    WaypointMover& mover = Walker({-6, 0, -9}, Triangle());
    ASSERT_TRUE(ReachCount(1));
    engine.RunFrames(30);  // half-way to waypoint 1
    mover.Stop();
    EXPECT_FALSE(mover.IsPlaying());
    engine.RunFrames(10);  // it stops at once; the crowd may settle a few centimetres
    // Measured only after the settling frames, so the 0.01 m tolerance below applies to a walker
    // at rest.
    const glm::vec3 stoppedAt = At(mover);
    engine.RunFrames(120);
    EXPECT_LT(glm::distance(At(mover), stoppedAt), 0.01f);
    EXPECT_EQ(reached, Indices{0});

    // Meanwhile someone else used the agent (a chase): Play takes it back to the path.
    NavMeshAgent& agent = *mover.gameObject().GetComponent<NavMeshAgent>();
    agent.SetIsStopped(false);
    agent.speed = 7.0f;
    agent.SetDestination({8, 0, -12});
    engine.RunFrames(60);
    // Play() has to win back both things the chase changed: the destination, so that waypoint 1
    // comes next and 0 is not repeated, and the speed, from 7 back to the mover's 5.
    mover.Play();
    EXPECT_TRUE(mover.IsPlaying());
    ASSERT_TRUE(ReachCount(2));
    EXPECT_EQ(reached, (Indices{0, 1}));
    EXPECT_FLOAT_EQ(agent.speed, 5.0f);
}

// An enemy frozen by its own code (its agent stopped, its speed 0) stays frozen although its
// mover still plays; Play() walks it on.
TEST_F(WaypointMoverTest, AnAgentStoppedByOtherCodeStaysStoppedWhileTheMoverPlays) {
    WaypointMover& mover = Walker({-6, 0, -9}, Triangle());
    // Half a second is too short for the 6 m to waypoint 0, so the walker is frozen on its way and
    // `reached` must still be empty at the end.
    engine.RunFrames(30);
    NavMeshAgent& agent = *mover.gameObject().GetComponent<NavMeshAgent>();
    agent.SetIsStopped(true);
    agent.speed = 0.0f;
    engine.RunFrames(10);
    const glm::vec3 frozenAt = At(mover);
    engine.RunFrames(120);
    EXPECT_TRUE(mover.IsPlaying());
    EXPECT_LT(glm::distance(At(mover), frozenAt), 0.01f);
    EXPECT_TRUE(reached.empty());

    mover.Play();
    ASSERT_TRUE(ReachCount(1));
    EXPECT_FLOAT_EQ(agent.speed, 5.0f);
}

TEST_F(WaypointMoverTest, ReverseMidPathWalksBackTheWayItCame) {
    for (const WaypointLoop loop : {WaypointLoop::PingPong, WaypointLoop::Loop}) {
        SCOPED_TRACE(static_cast<int>(loop));
        reached.clear();
        // The walker starts on waypoint 0, so that arrival is reported without any walking.
        WaypointMover& mover = Walker({-6, 0, -3}, Triangle(), loop);
        ASSERT_TRUE(ReachCount(2));  // at 0, then 1; now heading for 2
        // About 2.5 m into the 6 m leg from 1 to 2, so waypoint 2 has not been reached when the
        // direction flips.
        engine.RunFrames(30);
        mover.Reverse();
        EXPECT_EQ(mover.Direction(), -1);
        ASSERT_TRUE(ReachCount(4));
        // Waypoint 1 appears twice: once on the way out, and again because the reversed walker
        // heads first for the waypoint it had just left. Loop must do the same and not wrap round
        // to another one.
        EXPECT_EQ(reached, (Indices{0, 1, 1, 0}));
        engine::DestroyImmediate(mover.gameObject());
    }
}

// A chase stops the mover, takes the agent off the path, and sends it back along the path
// the way it came; on a path walked once that is the way back to its start.
TEST_F(WaypointMoverTest, ReverseOfAStoppedMoverTakesEffectWhenItPlays) {
    WaypointMover& mover = Walker({-6, 0, -9}, Triangle(), WaypointLoop::Once);
    ASSERT_TRUE(engine.RunUntil([&] { return mover.IsFinished(); }, 60 * 20));
    mover.Stop();
    // Reversing clears the finished state at once, even though the mover stands still until
    // Play().
    mover.Reverse();
    EXPECT_FALSE(mover.IsFinished());
    engine.RunFrames(30);
    EXPECT_EQ(reached.size(), 3u) << "still stopped";
    mover.Play();
    ASSERT_TRUE(engine.RunUntil([&] { return mover.IsFinished(); }, 60 * 20));
    // The walker already stands on waypoint 2, so the way back begins with 1 and 2 is not reported
    // a second time.
    EXPECT_EQ(reached, (Indices{0, 1, 2, 1, 0}));
}

TEST_F(WaypointMoverTest, NoWaypointsNoPath) {
    WaypointMover& mover = Walker({-6, 0, -9}, {});
    EXPECT_FALSE(mover.HasPath());
    EXPECT_EQ(mover.CurrentIndex(), -1);
    engine.RunFrames(60);
    // With no waypoints these three calls must do nothing: no index out of range, no move, and
    // IsPlaying() stays false even after Play().
    mover.Play();
    mover.GoToNext();
    mover.Reverse();
    engine.RunFrames(60);
    EXPECT_FALSE(mover.IsPlaying());
    EXPECT_LT(glm::distance(At(mover), glm::vec3(-6, 0, -9)), 0.05f);
    EXPECT_TRUE(reached.empty());

    mover.SetWaypoints(Path({{-2, 0, -9}}));  // a path assigned later counts
    EXPECT_TRUE(mover.HasPath());
    mover.Play();
    ASSERT_TRUE(ReachCount(1));
    EXPECT_EQ(reached, Indices{0});
    // This mover has the default PingPong, which with one waypoint has nowhere to turn to. It must
    // finish instead of reporting waypoint 0 again and again.
    engine.RunFrames(60);
    EXPECT_TRUE(mover.IsFinished()) << "a single waypoint ends the path";
    EXPECT_EQ(reached, Indices{0});
}

TEST_F(WaypointMoverTest, APathRootsChildrenAreThePathInTheirOrder) {
    Transform& root = Point({0, 0, 0});
    Point({0, 0, -9}, &root);
    Point({-6, 0, -3}, &root);
    // The start is 6 m from both children, so nearness cannot decide which comes first; the order
    // in which they were added under the root does.
    WaypointMover& mover = Walker({0, 0, -3}, {}, WaypointLoop::Once);
    mover.pathRoot = &root;
    EXPECT_TRUE(mover.HasPath());
    ASSERT_TRUE(engine.RunUntil([&] { return mover.IsFinished(); }, 60 * 20));
    EXPECT_EQ(reached, (Indices{0, 1}));
    EXPECT_LT(glm::distance(At(mover), glm::vec3(-6, 0, -3)), 0.3f);
}

TEST_F(WaypointMoverTest, GoesRoundAWallBetweenWaypointsNeverThroughIt) {
    // Starts on the first waypoint. The direct way to the second runs along x = 0, right through
    // the wall.
    WaypointMover& mover = Walker({0, 0, -5}, Path({{0, 0, -5}, {0, 0, 5}}), WaypointLoop::Once);
    glm::vec3 previous = At(mover);
    bool throughWall = false;
    ASSERT_TRUE(engine.RunUntil(
        [&] {
            // Tests the stretch walked since the last frame and not just the new position, so a
            // jump across the wall, which is only 1 m thick, would be noticed too.
            throughWall |= zorv::test::CrossesWall(previous, At(mover));
            previous = At(mover);
            return mover.IsFinished();
        },
        60 * 30));
    EXPECT_FALSE(throughWall);
    EXPECT_LT(glm::distance(At(mover), glm::vec3(0, 0, 5)), 0.3f);
}

TEST_F(WaypointMoverTest, WaitsAtEachWaypointAndAStopPausesTheWait) {
    WaypointMover& mover = Walker({-6, 0, -3}, Triangle(), WaypointLoop::Once);
    mover.waitTime = 1.0f;
    ASSERT_TRUE(ReachCount(1));
    engine.RunFrames(30);
    EXPECT_TRUE(mover.IsWaiting());
    EXPECT_LT(glm::distance(At(mover), glm::vec3(-6, 0, -3)), 0.3f);
    mover.Stop();
    // Two seconds, longer than the whole wait, must not use any of it up. Half a second was spent
    // before the stop, so 20 frames after Play() bring the wait to 0.83 s and 20 more to 1.17 s,
    // past the 1 s limit.
    engine.RunFrames(120);
    mover.Play();
    engine.RunFrames(20);
    EXPECT_TRUE(mover.IsWaiting()) << "half a second of the wait was left";
    engine.RunFrames(20);
    EXPECT_FALSE(mover.IsWaiting());
    ASSERT_TRUE(ReachCount(2));

    mover.GoToNext();  // cuts the wait at waypoint 1 short
    EXPECT_FALSE(mover.IsWaiting());
    // The full wait would have held the walker for 60 frames, so having left after 30 shows that
    // GoToNext() ended it.
    engine.RunFrames(30);
    EXPECT_GT(glm::distance(At(mover), glm::vec3(0, 0, -3)), 0.3f);
}

TEST_F(WaypointMoverTest, AWaypointOffTheMeshIsLoggedAndPassedOver) {
    engine::LogCapture log;
    // The floor ends at ±15, so (60, 0, 60) is far off the mesh. The others keep their own
    // indices, hence {0, 2}, and the skipped point is logged once, not on every frame.
    WaypointMover& mover = Walker({-6, 0, -9}, Path({{-6, 0, -3}, {60, 0, 60}, {0, 0, -3}}), WaypointLoop::Once);
    ASSERT_TRUE(engine.RunUntil([&] { return mover.IsFinished(); }, 60 * 20));
    EXPECT_EQ(reached, (Indices{0, 2}));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("waypoint 1"), std::string::npos) << log.Errors()[0];
}

// Levels build their navmesh as they load: a mover created first walks once the mesh is there.
TEST_F(WaypointMoverTest, WalksOnceTheNavmeshIsThere) {
    // Takes away the mesh SetUp loaded, so that the mover is created and runs its first frames
    // without one and has to keep its path until a mesh arrives.
    nav.Clear();
    WaypointMover& mover = Walker({-6, 0, -9}, Triangle(), WaypointLoop::Once);
    engine.RunFrames(30);
    EXPECT_TRUE(reached.empty());
    ASSERT_TRUE(nav.Load(zorv::test::WallLevel()));
    ASSERT_TRUE(engine.RunUntil([&] { return mover.IsFinished(); }, 60 * 20));
    EXPECT_EQ(reached, (Indices{0, 1, 2}));
}

}  // namespace

namespace {

// A watcher on patrol as a level declares it: a path of children, the mover on the walker and
// the view cone on a child of it. It walks its path and sees what stands in front of it.
TEST(WaypointMoverDocument, APatrolDeclaredInADocumentWalksAndWatches) {
    engine::Engine engine;
    engine::NavSystem nav;
    engine.AddSystem(nav);
    ASSERT_TRUE(nav.Load(zorv::test::WallLevel()));
    // The path root is given from the document's root by names, "/Patrol/Path". The layer masks
    // are bit sets: 512 is 1 << 9, the Target's layer, and the occluder mask 1 is layer 0.
    auto loaded = engine::SceneDocuments::LoadDocumentText(R"({
        "name": "Patrol",
        "children": [
            {"name": "Path", "children": [
                {"name": "A", "transform": {"position": [-6, 0, -3]}},
                {"name": "B", "transform": {"position": [0, 0, -3]}}
            ]},
            {"name": "Walker", "transform": {"position": [-6, 0, -9]},
             "components": {
                "NavMeshAgent": {"speed": 3},
                "WaypointMover": {"pathRoot": "/Patrol/Path", "speed": 5, "loopType": "Once", "waitTime": 0.5,
                                  "reachDistance": 0.3, "playOnStart": true}
             },
             "children": [
                {"name": "Eye", "transform": {"position": [0, 1.5, 0]},
                 "components": {"SightDetector": {"fieldOfView": 90, "viewDistance": 5, "layerMask": 512,
                                                  "occluderMask": 1, "eyeOffset": [0, 0, 0.2], "updateRate": 5,
                                                  "detectTriggers": false}}}
             ]},
            {"name": "Target", "layer": 9, "transform": {"position": [3, 1, -3]},
             "components": {"SphereCollider": {"radius": 0.5}}}
        ]
    })",
                                                           "test/Patrol");
    ASSERT_TRUE(loaded.ok()) << loaded.error().ToString();
    auto* mover = engine::FindObjectOfType<WaypointMover>();
    auto* sight = engine::FindObjectOfType<engine::SightDetector>();
    // Both pointers are dereferenced below, so the test has to end here if either is null.
    ASSERT_TRUE(mover && sight);
    EXPECT_EQ(mover->loopType, WaypointLoop::Once);
    ASSERT_TRUE(engine.RunUntil([&] { return mover->IsFinished(); }, 60 * 20));
    EXPECT_LT(glm::distance(mover->transform().position(), glm::vec3(0, 0, -3)), 0.35f);
    // Came from A to B, so it faces +X: the target 3 m ahead.
    engine.RunFrames(15);
    // The eye is near (0, 1.5, -3) and the target at (3, 1, -3): about 3 m off and some 10° below
    // the line of sight, well within 5 m and the 45° to each side.
    ASSERT_EQ(sight->SeenObjects().size(), 1u);
    EXPECT_EQ(sight->SeenObjects()[0]->name(), "Target");
}

}  // namespace
