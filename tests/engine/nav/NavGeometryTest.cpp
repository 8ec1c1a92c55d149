/*
 * Checks the triangles NavGeometry emits for boxes and floors, and the hash it computes over them.
 * Vertex reads one point out of the flat coordinate array, and Normal and Centroid build on it by
 * following a triangle's three indices, so the winding checks rest on the emitted data. The hash
 * test builds small levels that differ in one input and compares the results.
 */
#include "engine/nav/NavGeometry.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace {

using engine::NavGeometry;

glm::vec3 Vertex(const NavGeometry& g, int index) {
    const auto& v = g.Vertices();
    return {v[index * 3], v[index * 3 + 1], v[index * 3 + 2]};
}

// The result is not normalised: its length is twice the triangle's area. A sign test can use it
// directly, but a comparison against an angle must normalise it first.
glm::vec3 Normal(const NavGeometry& g, int triangle) {
    const glm::vec3 a = Vertex(g, g.Indices()[triangle * 3]);
    const glm::vec3 b = Vertex(g, g.Indices()[triangle * 3 + 1]);
    const glm::vec3 c = Vertex(g, g.Indices()[triangle * 3 + 2]);
    return glm::cross(b - a, c - a);
}

glm::vec3 Centroid(const NavGeometry& g, int triangle) {
    return (Vertex(g, g.Indices()[triangle * 3]) + Vertex(g, g.Indices()[triangle * 3 + 1]) +
            Vertex(g, g.Indices()[triangle * 3 + 2])) /
           3.0f;
}

// Recast reads (v1 − v0) × (v2 − v0) as the face normal: a box whose faces point inward has a
// walkable floor inside it and no walkable top.
TEST(NavGeometryTest, BoxTrianglesFaceOutwardEvenWhenRotated) {
    const glm::vec3 center(3, 1, -2);
    // The glm::quat constructor takes w first, so the first entry is the identity rotation.
    const glm::quat rotations[] = {glm::quat(1, 0, 0, 0), glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)),
                                   glm::angleAxis(glm::radians(20.0f), glm::normalize(glm::vec3(1, 0, 1)))};
    for (const glm::quat& rotation : rotations) {
        NavGeometry g;
        g.AddBox(center, {2, 3, 4}, rotation);
        ASSERT_EQ(g.TriangleCount(), 12);
        int upward = 0;
        for (int t = 0; t < g.TriangleCount(); ++t) {
            const glm::vec3 n = Normal(g, t);
            // A box is convex, so the vector from its centre to a face triangle points outward,
            // and a positive dot product means the normal does too.
            EXPECT_GT(glm::dot(n, Centroid(g, t) - center), 0.0f) << "triangle " << t;
            // The largest tilt is 20°, which leaves the top at y = cos 20° ≈ 0.94 and lifts a side
            // to at most sin 20° ≈ 0.34; 0.5 separates them.
            if (glm::normalize(n).y > 0.5f) {
                ++upward;
            }
        }
        EXPECT_EQ(upward, 2) << "only the top faces up";
    }
}

TEST(NavGeometryTest, FloorFacesUpAndSpansItsSize) {
    NavGeometry g;
    g.AddFloor({1, 2, 3}, {4, 6});
    ASSERT_EQ(g.TriangleCount(), 2);
    for (int t = 0; t < 2; ++t) {
        EXPECT_GT(Normal(g, t).y, 0.0f);
    }
    for (int v = 0; v < g.VertexCount(); ++v) {
        const glm::vec3 p = Vertex(g, v);
        // Size 4 by 6 around (1, 2, 3) puts the corners at x = -1 or 3 and z = 0 or 6.
        EXPECT_FLOAT_EQ(std::abs(p.x - 1), 2.0f);
        EXPECT_FLOAT_EQ(p.y, 2.0f);
        EXPECT_FLOAT_EQ(std::abs(p.z - 3), 3.0f);
    }
}

TEST(NavGeometryTest, HashFollowsGeometrySurfacesAndSettings) {
    auto level = [](float boxX, engine::NavSurface surface) {
        NavGeometry g;
        g.AddFloor({0, 0, 0}, {10, 10});
        g.AddBox({boxX, 0.5f, 0}, {1, 1, 1}, surface);
        return g;
    };
    const auto base = level(1, engine::NavSurface::Walkable).Hash();
    EXPECT_EQ(base, level(1, engine::NavSurface::Walkable).Hash());
    EXPECT_NE(base, level(1.01f, engine::NavSurface::Walkable).Hash());
    EXPECT_NE(base, level(1, engine::NavSurface::Obstacle).Hash());
    engine::NavBuildSettings wider;
    wider.agentRadius = 0.6f;
    EXPECT_NE(base, level(1, engine::NavSurface::Walkable).Hash(wider));
}

}  // namespace
