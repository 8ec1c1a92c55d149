/*
 * Checks a component that lays a row of stretched objects along the path from its own object to a
 * destination. SetDestination just names the target; Draw computes the path from the current
 * position and places copies of a template, one for each stretch between two corners. The tests
 * compare these pieces with the reported points, and then look at what remains after a redraw, a
 * stop, a failed draw and the owner's destruction. Except for the part without a navmesh, a level
 * must be loaded before drawing.
 */
#include "engine/nav/NavPathDraw.h"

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
using engine::NavPathDraw;

struct NavPathDrawTest : ::testing::Test {
    engine::Engine engine;
    engine::NavSystem nav;
    engine::Ref<GameObject> segment;

    void SetUp() override { engine.AddSystem(nav); }

    NavPathDraw& Make(glm::vec3 at) {
        GameObject& go = GameObject::Create("PathDraw");
        go.transform().SetPosition(at);
        auto& draw = go.AddComponent<NavPathDraw>();
        GameObject& piece = GameObject::Create("Segment");
        // The template is hidden from the start, and drawing must leave it so while its pieces are
        // shown.
        piece.SetActive(false);
        // The x and y scale are the width and thickness the pieces take over; z is replaced by the
        // length of the stretch.
        piece.transform().SetLocalScale({0.3f, 0.02f, 1.f});
        segment.Reset(&piece);
        draw.segment = segment;
        draw.heightAboveFloor = 0.05f;
        return draw;
    }
    // The corners lie on the walkable mesh.
    static void ExpectOnMesh(const std::vector<glm::vec3>& points) {
        for (const glm::vec3& p : points) {
            engine::NavMeshHit hit;
            // The query is static and finds the loaded system by itself. A failed ASSERT leaves
            // this helper, not the test that called it.
            ASSERT_TRUE(engine::NavSystem::SamplePosition(p, 0.2f, engine::kNavWalkableAreaMask, hit));
            EXPECT_LT(hit.distance, 0.05f) << p.x << "," << p.y << "," << p.z;
        }
    }
};

TEST_F(NavPathDrawTest, LaysOnePieceAlongEachStretchOfThePathRoundTheWall) {
    ASSERT_TRUE(nav.Load(zorv::test::WallLevel()));
    NavPathDraw& draw = Make({0, 0, -8});
    draw.SetDestination({0, 0, 8});
    ASSERT_TRUE(draw.Draw());
    EXPECT_TRUE(draw.isDrawing());

    const std::vector<glm::vec3>& points = draw.points();
    // The loops below use size() - 1 and front(), so too few points must end the test here.
    ASSERT_GE(points.size(), 3u) << "round an end of the wall, not through it";
    ExpectOnMesh(points);
    EXPECT_LT(glm::distance(points.front(), glm::vec3(0, 0, -8)), 0.3f) << "starts where the object stands";
    EXPECT_LT(glm::distance(points.back(), glm::vec3(0, 0, 8)), 0.3f) << "ends at the destination";
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        EXPECT_FALSE(zorv::test::CrossesWall(points[i], points[i + 1])) << "stretch " << i;

    const std::vector<GameObject*> pieces = draw.Pieces();
    // Three points make two stretches, and so two pieces.
    ASSERT_EQ(pieces.size(), points.size() - 1);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::Transform& t = pieces[i]->transform();
        const glm::vec3 a = points[i], b = points[i + 1];
        EXPECT_TRUE(pieces[i]->activeInHierarchy());
        EXPECT_EQ(t.parent(), nullptr) << "in world space, not moved with the object";
        // A piece is placed by its middle, raised by heightAboveFloor.
        EXPECT_LT(glm::distance(t.position(), (a + b) * 0.5f + glm::vec3(0, 0.05f, 0)), 1e-3f) << "over its stretch";
        EXPECT_GT(glm::dot(t.forward(), glm::normalize(b - a)), 0.9999f) << "along it";
        // the template's width and thickness; its length the stretch's and half a width each end
        EXPECT_NEAR(t.localScale().x, 0.3f, 1e-5f);
        EXPECT_NEAR(t.localScale().y, 0.02f, 1e-5f);
        // A 5 m stretch gives 5.3: the piece runs 0.15 m past both ends, so neighbours overlap at
        // a corner and leave no notch.
        EXPECT_NEAR(t.localScale().z, glm::distance(a, b) + 0.3f, 1e-3f);
    }
    EXPECT_FALSE(segment->activeSelf()) << "the template itself stays hidden";
}

TEST_F(NavPathDrawTest, DrawingAgainStartsWhereTheObjectIsNowAndReusesThePieces) {
    ASSERT_TRUE(nav.Load(zorv::test::WallLevel()));
    NavPathDraw& draw = Make({0, 0, -8});
    draw.SetDestination({0, 0, 8});
    ASSERT_TRUE(draw.Draw());
    // Copied before the redraw, because the pieces that drop out can no longer be reached through
    // Pieces() afterwards.
    const std::vector<GameObject*> before = draw.Pieces();
    const std::size_t objects = engine.ObjectCount();

    // past the wall the way is straight
    draw.transform().SetPosition({4, 0, 4});
    // The destination was not set again: Draw reuses it and takes the new start from the
    // transform.
    ASSERT_TRUE(draw.Draw());
    ASSERT_EQ(draw.points().size(), 2u);
    EXPECT_LT(glm::distance(draw.points().front(), glm::vec3(4, 0, 4)), 0.3f);
    ASSERT_EQ(draw.Pieces().size(), 1u);
    // The same object as before, so the first piece was moved and not created again.
    EXPECT_EQ(draw.Pieces()[0], before[0]);
    EXPECT_EQ(engine.ObjectCount(), objects) << "the pieces of the longer path wait hidden";
    for (std::size_t i = 1; i < before.size(); ++i) EXPECT_FALSE(before[i]->activeSelf());
}

TEST_F(NavPathDrawTest, StopTakesTheLineAwayAndNoPathDrawsNothing) {
    ASSERT_TRUE(nav.Load(zorv::test::WallLevel()));
    NavPathDraw& draw = Make({0, 0, -8});
    draw.SetDestination({0, 0, 8});
    ASSERT_TRUE(draw.Draw());
    // The list is empty once stopped, so the pointers are saved to check that their objects were
    // hidden.
    const std::vector<GameObject*> pieces = draw.Pieces();
    draw.Stop();
    EXPECT_FALSE(draw.isDrawing());
    EXPECT_TRUE(draw.points().empty());
    EXPECT_TRUE(draw.Pieces().empty());
    for (GameObject* piece : pieces) EXPECT_FALSE(piece->activeSelf());

    // a destination far off the mesh
    ASSERT_TRUE(draw.Draw());
    draw.SetDestination({0, 0, 200});
    // A line was on show just before this call, so a failed draw must also clear the old one, not
    // merely return false.
    EXPECT_FALSE(draw.Draw());
    EXPECT_FALSE(draw.isDrawing());
    EXPECT_TRUE(draw.Pieces().empty());

    // a scene without a navmesh
    nav.Clear();
    // This target worked earlier in the test, which leaves the missing mesh as the cause of
    // failure.
    draw.SetDestination({0, 0, 8});
    EXPECT_FALSE(draw.Draw());
    EXPECT_TRUE(draw.points().empty());
}

TEST_F(NavPathDrawTest, ItsPiecesGoWithIt) {
    ASSERT_TRUE(nav.Load(zorv::test::WallLevel()));
    NavPathDraw& draw = Make({0, 0, -8});
    draw.SetDestination({0, 0, 8});
    ASSERT_TRUE(draw.Draw());
    // A Ref can be tested after its object is destroyed, whereas a raw pointer would dangle.
    std::vector<engine::Ref<GameObject>> pieces;
    for (GameObject* piece : draw.Pieces()) pieces.emplace_back(piece);
    engine::Destroy(draw.gameObject());
    // Destroy is given two frames to finish before the references are checked.
    engine.RunFrames(2);
    for (const auto& piece : pieces) EXPECT_FALSE(piece);
}

}  // namespace
