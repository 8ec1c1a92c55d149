/*
 * Checks that P_NavmeshDraw lays a line over the navmesh from the player to a destination and
 * keeps it up to date. The fixture loads the level, builds the player, the drawer and the
 * destination, and runs one frame. Each test then calls SetDestination and reads the result from
 * the NavPathDraw handed to the drawer: its points, its pieces and whether it is drawing. Where
 * the player moves, frames must run before the checks, because following happens per frame and the
 * line is laid again at a slower pace.
 */
#include "game/play/P_NavmeshDraw.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavPathDraw.h"
#include "engine/nav/NavSystem.h"
#include "game/play/P_Controller.h"
#include "tests/support/HeadlessEngine.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// A 30 x 30 floor with a wall across the middle (x in [-10, 10]); the player south of it, the
// path drawer where the scene puts it, at the origin of the world.
struct NavmeshDrawTest : ::testing::Test {
    // Declared first, so it is destroyed last: the refs below let go while the engine still
    // exists.
    zorv::test::HeadlessEngine engine;
    engine::Ref<P_Controller> player;
    engine::Ref<P_NavmeshDraw> path;
    engine::Ref<engine::NavPathDraw> line;
    engine::Ref<engine::Transform> destination;

    NavmeshDrawTest() {
        engine.SetRethrowExceptions(true);
        engine::NavGeometry level;
        level.AddFloor({0, 0, 0}, {30, 30});
        level.AddBox({0, 1, 0}, {20, 2, 1});
        EXPECT_TRUE(engine::NavSystem::Current()->Load(level));

        auto& p = engine::GameObject::Create("Player");
        // The straight line from here to the destination at (4, 0, 8) crosses z = 0 at x = 0,
        // inside the wall, so a path must bend.
        p.transform().SetPosition({-4, 0, -8});
        player.Reset(&p.AddComponent<P_Controller>());

        auto& go = engine::GameObject::Create("NavmeshDraw");
        line.Reset(&go.AddComponent<engine::NavPathDraw>());
        auto& segment = engine::GameObject::Create("Segment");
        segment.SetActive(false);
        segment.transform().SetLocalScale({0.35f, 0.02f, 1.f});
        line->segment.Reset(&segment);
        path.Reset(&go.AddComponent<P_NavmeshDraw>());
        path->navmeshDraw = line;

        auto& family = engine::GameObject::Create("Family");
        family.transform().SetPosition({4, 0, 8});
        destination.Reset(&family.transform());
        engine.Tick(kFrame);
    }
    glm::vec3 Feet() const { return player->transform().position(); }
    void Frames(int n) { engine.RunFrames(n, kFrame); }
};

TEST_F(NavmeshDrawTest, DrawsThePathFromThePlayerToTheDestinationAtOnce) {
    path->SetDestination(*destination);
    EXPECT_TRUE(path->IsDrawPath());
    const std::vector<glm::vec3>& points = line->points();
    ASSERT_GE(points.size(), 3u) << "round the wall";
    EXPECT_LT(glm::distance(points.front(), Feet()), 0.3f) << "from the player's feet, not from the world's origin";
    EXPECT_LT(glm::distance(points.back(), destination->position()), 0.3f);
    // One piece joins two neighbouring points: 3 points make 2 pieces.
    EXPECT_EQ(line->Pieces().size(), points.size() - 1);
}

TEST_F(NavmeshDrawTest, FollowsThePlayerEveryFrameAndLaysTheLineAgainAsItWalks) {
    path->SetDestination(*destination);
    // About 8.2 units from the old spot, well over the 1 unit by which the old line start must
    // miss the feet below.
    player->transform().SetPosition({-12, 0, -6});
    Frames(1);
    EXPECT_EQ(path->transform().position(), Feet()) << "the drawer stands at the player's feet";
    // the line starts where it was drawn until it is laid again, within the redraw period
    EXPECT_GT(glm::distance(line->points().front(), Feet()), 1.f);
    // The cast drops a part frame, so the extra one makes sure the whole redraw period has passed.
    Frames(static_cast<int>(P_NavmeshDraw::RedrawSeconds / kFrame) + 1);
    EXPECT_LT(glm::distance(line->points().front(), Feet()), 0.3f);

    // a destination that moved is taken on the next SetDestination, not followed
    destination->SetPosition({-4, 0, 10});
    Frames(30);
    EXPECT_GT(glm::distance(line->points().back(), destination->position()), 1.f);
    path->SetDestination(*destination);
    EXPECT_LT(glm::distance(line->points().back(), destination->position()), 0.3f);
}

TEST_F(NavmeshDrawTest, ClearDestinationStopsTheLineAndTheFollowing) {
    path->SetDestination(*destination);
    Frames(10);
    path->ClearDestination();
    EXPECT_FALSE(path->IsDrawPath());
    EXPECT_FALSE(line->isDrawing());
    EXPECT_TRUE(line->Pieces().empty());

    // Wherever the last follow left the drawer; the player then moves far off, so any further
    // following would show.
    const glm::vec3 left = path->transform().position();
    player->transform().SetPosition({10, 0, -10});
    Frames(60);
    EXPECT_EQ(path->transform().position(), left) << "no longer follows the player";
    EXPECT_TRUE(line->Pieces().empty()) << "and draws nothing more";
}

}  // namespace
