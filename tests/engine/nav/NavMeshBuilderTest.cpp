/*
 * Feeds hand-made geometry to the builder and judges the outcome by querying the finished mesh, or
 * by the error text when no mesh may result. Valid levels go through a shared helper that reports
 * a failed build, and the tests stop if it hands back nothing. The failure test calls the builder
 * directly, because there the error itself is the result of interest.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/NavTestLevels.h"

namespace {

using engine::kNavAllAreas;
using engine::kNavWalkableAreaMask;
using engine::NavBuildSettings;
using engine::NavGeometry;
using engine::NavMeshBuilder;
using engine::NavMeshHit;
using engine::NavPathStatus;
using engine::NavSurface;

TEST(NavMeshBuilderTest, FloorBecomesWalkableArea) {
    auto mesh = zorv::test::BuildOrFail(zorv::test::WallLevel());
    ASSERT_TRUE(mesh);
    EXPECT_GT(mesh->PolygonCount(), 0);
    NavMeshHit hit;
    ASSERT_TRUE(mesh->SamplePosition({5, 0.5f, 5}, 1.0f, kNavWalkableAreaMask, hit));
    EXPECT_EQ(hit.mask & kNavWalkableAreaMask, kNavWalkableAreaMask);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.05f) << "agents stand on the floor, not a cell above it";
}

TEST(NavMeshBuilderTest, FailuresNameTheirCause) {
    NavGeometry wallsOnly;
    wallsOnly.AddBox({0, 1, 0}, {0.2f, 2, 10});  // too thin to stand on, sides too steep
    NavGeometry badIndex;
    badIndex.AddVertex({0, 0, 0});
    badIndex.AddVertex({1, 0, 0});
    // Two vertices exist, so 7 points past the end; the expected message quotes that index.
    badIndex.AddTriangle(0, 1, 7);
    NavGeometry floorFacingDown;
    {
        const int a = floorFacingDown.AddVertex({0, 0, 0});
        const int b = floorFacingDown.AddVertex({10, 0, 0});
        const int c = floorFacingDown.AddVertex({10, 0, 10});
        const int d = floorFacingDown.AddVertex({0, 0, 10});
        // With this order (b - a) × (c - a) is (0, -100, 0), a normal that points down, so the
        // same square that would make a floor gives nothing to stand on.
        floorFacingDown.AddTriangle(a, b, c);
        floorFacingDown.AddTriangle(a, c, d);
    }
    NavGeometry empty;
    NavGeometry floor;
    floor.AddFloor({0, 0, 0}, {10, 10});
    NavGeometry huge;
    // The settings are the defaults; the extent alone must push the grid past what the builder
    // accepts.
    huge.AddFloor({0, 0, 0}, {5000, 5000});
    NavBuildSettings zeroCell;
    zeroCell.cellSize = 0;
    NavBuildSettings steep;
    steep.agentMaxSlope = 90;

    struct Case {
        const char* name;
        const NavGeometry* geometry;
        NavBuildSettings settings;
        // Matched as a substring, so the rest of a message can be reworded without breaking the
        // test.
        const char* fragment;
    } cases[] = {
        {"empty", &empty, {}, "no triangles"},
        {"bad index", &badIndex, {}, "index 7"},
        {"walls only", &wallsOnly, {}, "no walkable surface"},
        {"floor facing down", &floorFacingDown, {}, "no walkable surface"},
        {"zero cell size", &floor, zeroCell, "cell size"},
        {"slope 90", &floor, steep, "slope"},
        {"unit mistake", &huge, {}, "cells"},
    };
    for (const Case& c : cases) {
        const auto result = NavMeshBuilder::Build(*c.geometry, c.settings);
        EXPECT_FALSE(result) << c.name;
        EXPECT_NE(result.error().find(c.fragment), std::string::npos) << c.name << ": " << result.error();
    }
}

// Prop tops are unreachable: a small one is dropped from every query, a big one stays an
// island that no path from the floor reaches.
TEST(NavMeshBuilderTest, BoxTopsAreNotConnectedToTheFloor) {
    auto mesh = zorv::test::BuildOrFail(zorv::test::PropLevel());
    ASSERT_TRUE(mesh);

    NavMeshHit hit;
    // The query starts near the crate's top but reaches 4 m, so a low answer shows the search
    // passed over the top and took the floor.
    ASSERT_TRUE(mesh->SamplePosition({8, 1.6f, 8}, 4.0f, kNavAllAreas, hit));
    EXPECT_LT(hit.position.y, 0.3f) << "the crate top must not be answered";
    // With a reach of 0.5 m the floor, 1.6 m below, is too far, so an answer here could come just
    // from the crate.
    EXPECT_TRUE(mesh->SamplePosition({8, 1.6f, 8}, 0.5f, kNavAllAreas, hit) == false);

    ASSERT_TRUE(mesh->SamplePosition({-8, 2.1f, -8}, 0.5f, kNavWalkableAreaMask, hit));
    EXPECT_NEAR(hit.position.y, 2.0f, 0.25f);
    const engine::NavPath up = mesh->CalculatePath({0, 0, 0}, {-8, 2, -8}, kNavWalkableAreaMask);
    EXPECT_EQ(up.status, NavPathStatus::Partial);
    // Stops the test before back() is called on an empty vector.
    ASSERT_FALSE(up.corners.empty());
    EXPECT_LT(up.corners.back().y, 0.3f) << "the path ends on the floor beside the platform";
}

TEST(NavMeshBuilderTest, ObstacleBoxTopIsNeverWalkable) {
    NavGeometry g;
    g.AddFloor({0, 0, 0}, {30, 30});
    g.AddBox({-8, 1, -8}, {6, 2, 6}, NavSurface::Obstacle);
    auto mesh = zorv::test::BuildOrFail(g);
    ASSERT_TRUE(mesh);
    NavMeshHit hit;
    // The box covers x and z from -11 to -5, so its centre is 3 m from the nearest side. A reach
    // of 1 m cannot find the open floor around it and pass for an answer.
    EXPECT_FALSE(mesh->SamplePosition({-8, 2.1f, -8}, 1.0f, kNavAllAreas, hit));
    EXPECT_FALSE(mesh->SamplePosition({-8, 0.1f, -8}, 1.0f, kNavAllAreas, hit)) << "nor the floor under it";
}

}  // namespace
