/*
 * Queries one finished mesh of the wall level: nearest point, path and raycast, including calls
 * that must find nothing. The mesh is built once for the suite and shared as a pointer to const,
 * so no test can change it for the next. Expected distances carry tolerances, because the mesh is
 * built from cells and its edges keep a distance from walls and floor ends.
 */
#include "engine/nav/NavMesh.h"

#include <cmath>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "tests/engine/nav/NavTestLevels.h"

namespace {

using engine::kNavWalkableAreaMask;
using engine::NavMeshHit;
using engine::NavPathStatus;

class NavMeshTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { _mesh = zorv::test::BuildOrFail(zorv::test::WallLevel()); }
    static void TearDownTestSuite() { _mesh.reset(); }
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test dereferences a null
    // mesh.
    void SetUp() override { ASSERT_TRUE(_mesh); }
    static std::shared_ptr<const engine::NavMesh> _mesh;
};
std::shared_ptr<const engine::NavMesh> NavMeshTest::_mesh;

TEST_F(NavMeshTest, SamplePositionFindsTheNearestPointWithinTheDistance) {
    // Distances are measured to the mesh's edge, not the floor's. The point at x = 16 expects 1.8,
    // which puts that edge near x = 14.2.
    struct Case {
        const char* name;
        glm::vec3 point;
        float maxDistance;
        bool found;
        float distance;  // expected hit.Distance when found (within 0.3)
    } cases[] = {
        {"on the floor", {5, 0, 5}, 0.5f, true, 0.0f},
        {"just above the floor", {5, 1.5f, 5}, 2.0f, true, 1.5f},
        {"far above the floor", {5, 20, 5}, 5.0f, false, 0},
        {"outside the map", {40, 0, 0}, 5.0f, false, 0},
        {"outside, in reach of the edge", {16, 0, 0}, 5.0f, true, 1.8f},
        {"inside the wall, small reach", {0, 1, 0}, 0.5f, false, 0},
        {"inside the wall, reach to its side", {0, 0.2f, 0}, 2.0f, true, 0.95f},
        {"negative distance", {5, 0, 5}, -1.0f, false, 0},
        {"not a number", {NAN, 0, 5}, 5.0f, false, 0},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        const bool found = _mesh->SamplePosition(c.point, c.maxDistance, kNavWalkableAreaMask, hit);
        EXPECT_EQ(found, c.found) << c.name;
        // The flag in the result must agree with the return value on a miss as well.
        EXPECT_EQ(hit.hit, c.found) << c.name;
        // A mismatch has been reported already; comparing distances then would just add noise.
        if (found && c.found) {
            EXPECT_NEAR(hit.distance, c.distance, 0.3f) << c.name;
            // The reported distance is the straight line in three dimensions, so height counts:
            // 1.5 m above the floor gives about 1.5.
            EXPECT_NEAR(glm::distance(hit.position, c.point), hit.distance, 1e-3f) << c.name;
            EXPECT_LE(hit.distance, c.maxDistance) << c.name;
            // A segment of zero length turns the crossing test into a test of one point.
            EXPECT_FALSE(zorv::test::CrossesWall(hit.position, hit.position)) << c.name << ": answered inside the wall";
        }
    }
}

TEST_F(NavMeshTest, SamplePositionHonoursTheAreaMask) {
    NavMeshHit hit;
    EXPECT_TRUE(_mesh->SamplePosition({5, 0, 5}, 0.5f, kNavWalkableAreaMask, hit));
    // Same point and reach as the successful query, so the mask alone causes the miss.
    EXPECT_FALSE(_mesh->SamplePosition({5, 0, 5}, 0.5f, 2, hit)) << "no polygon carries area flag 2";
    EXPECT_FALSE(_mesh->SamplePosition({5, 0, 5}, 0.5f, 0, hit));
}

TEST_F(NavMeshTest, PathGoesAroundTheWall) {
    const engine::NavPath path = _mesh->CalculatePath({0, 0, -8}, {0, 0, 8}, kNavWalkableAreaMask);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    // Start, at least one turn at the wall's end, and destination make three.
    ASSERT_GE(path.corners.size(), 3u) << "a straight line would cross the wall";
    EXPECT_NEAR(path.corners.front().z, -8.0f, 0.2f);
    EXPECT_NEAR(path.corners.back().z, 8.0f, 0.2f);
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        EXPECT_FALSE(zorv::test::CrossesWall(path.corners[i - 1], path.corners[i])) << "leg " << i;
    }
    // Round an end of the wall: at least 2 × sqrt(10² + 8²).
    EXPECT_GT(path.Length(), 25.0f);
}

TEST_F(NavMeshTest, PathIsInvalidWhenAnEndIsOffTheMesh) {
    EXPECT_EQ(_mesh->CalculatePath({0, 0, -8}, {60, 0, 60}, kNavWalkableAreaMask).status, NavPathStatus::Invalid);
    // Being above the mesh does not count as being on it: 30 m up is as invalid as a place beside
    // the map.
    EXPECT_EQ(_mesh->CalculatePath({0, 30, -8}, {0, 0, 8}, kNavWalkableAreaMask).status, NavPathStatus::Invalid);
    EXPECT_TRUE(_mesh->CalculatePath({0, 30, -8}, {0, 0, 8}, kNavWalkableAreaMask).corners.empty());
}

TEST_F(NavMeshTest, RaycastStopsAtTheWall) {
    NavMeshHit hit;
    // True means the ray was blocked before its end; the free ray at the end of this test returns
    // false.
    ASSERT_TRUE(_mesh->Raycast({0, 0, -8}, {0, 0, 8}, kNavWalkableAreaMask, hit));
    EXPECT_NEAR(hit.position.z, -0.9f, 0.35f) << "the mesh edge sits an agent radius before the wall";
    // The normal faces back towards the start, against the ray's +z direction.
    EXPECT_LT(hit.normal.z, -0.5f);
    EXPECT_FALSE(_mesh->Raycast({-12, 0, -8}, {-12, 0, 8}, kNavWalkableAreaMask, hit)) << "past the wall's end";
}

}  // namespace
