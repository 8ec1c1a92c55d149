/*
 * Checks the built-in shapes as raw mesh data, without drawing them. The parameterised tests build
 * each shape by its type and walk its vertices or its index triples to check size, winding, unit
 * normals and the IsFlat answer. The remaining tests call Plane and Quad directly to pin which way
 * they face and how the quad's texture lies on it.
 */
#include "engine/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace engine {
namespace {

struct ShapeCase {
    PrimitiveType type;
    const char* name;
    glm::vec3 min, max;
};
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class PrimitiveMeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveMeshShapes, HasTheEditorSizeAroundTheOrigin) {
    const MeshData m = PrimitiveMesh::Build(GetParam().type);
    ASSERT_FALSE(m.vertices.empty());
    // The bounds start reversed, so the first vertex replaces both. An empty mesh would leave them
    // at these values, hence the assertion before.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(lo[axis], GetParam().min[axis], 1e-4f) << GetParam().name << " axis " << axis;
        EXPECT_NEAR(hi[axis], GetParam().max[axis], 1e-4f) << GetParam().name << " axis " << axis;
    }
}

// Back faces are culled, so a triangle wound the wrong way is a hole in the shape.
TEST_P(PrimitiveMeshShapes, EveryTriangleWindsTowardsItsOutwardNormal) {
    const MeshData m = PrimitiveMesh::Build(GetParam().type);
    // The loop reads three indices at a time, so a leftover one or two would take it past the end.
    ASSERT_EQ(m.indices.size() % 3, 0u);
    int faces = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        ASSERT_LT(m.indices[i + 2], m.vertices.size());
        const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                         &c = m.vertices[m.indices[i + 2]];
        // Points to the side from which the triangle counts as its front. For a = (0, 0, 0), b =
        // (0, 0, 1), c = (1, 0, 0) it is (0, 1, 0), which agrees with an upward normal; swapping b
        // and c flips it.
        const glm::vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
        // The length is twice the triangle's area; at zero there is no direction to compare with
        // the normal.
        ASSERT_GT(glm::length(cross), 1e-9f) << GetParam().name << ": degenerate triangle " << i / 3;
        // On curved shapes the corner normals differ, so their sum stands for the whole face. It
        // needs no normalising because only the sign of the dot product matters.
        const glm::vec3 normal = a.normal + b.normal + c.normal;
        EXPECT_GT(glm::dot(cross, normal), 0.f) << GetParam().name << ": triangle " << i / 3 << " is inside out";
        ++faces;
    }
    // Without this, a mesh with no indices would pass the loop unchecked.
    EXPECT_GT(faces, 0);
    for (const MeshVertex& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f) << GetParam().name;
}

// The renderer lights the flat shapes per vertex, which is exact only when a triangle's
// corners share one normal; a curved shape counted as flat would show faceted.
TEST_P(PrimitiveMeshShapes, IsFlatExactlyWhenEveryTriangleHasOneNormal) {
    const MeshData m = PrimitiveMesh::Build(GetParam().type);
    bool oneNormalEach = true;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const glm::vec3 n = m.vertices[m.indices[i]].normal;
        // The comparison is exact, so corners of a flat face must carry identical normals, not
        // merely close ones. One differing triangle settles the answer for the whole shape.
        oneNormalEach =
            oneNormalEach && m.vertices[m.indices[i + 1]].normal == n && m.vertices[m.indices[i + 2]].normal == n;
    }
    EXPECT_EQ(PrimitiveMesh::IsFlat(GetParam().type), oneNormalEach) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveMeshShapes,
    ::testing::Values(ShapeCase{PrimitiveType::Box, "Box", glm::vec3(-0.5f), glm::vec3(0.5f)},
                      ShapeCase{PrimitiveType::Sphere, "Sphere", glm::vec3(-0.5f), glm::vec3(0.5f)},
                      ShapeCase{PrimitiveType::Capsule, "Capsule", {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}},
                      ShapeCase{PrimitiveType::Cylinder, "Cylinder", {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}},
                      ShapeCase{PrimitiveType::Plane, "Plane", {-5.f, 0.f, -5.f}, {5.f, 0.f, 5.f}},
                      ShapeCase{PrimitiveType::Quad, "Quad", {-0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}},
                      ShapeCase{PrimitiveType::Cone, "Cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveMesh, FlatShapesFaceTheWayTheEditorOnesDo) {
    for (const MeshVertex& v : PrimitiveMesh::Plane().vertices) EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
    // A camera looking along +Z sees the quad's front.
    for (const MeshVertex& v : PrimitiveMesh::Quad().vertices) EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
}

TEST(PrimitiveMesh, QuadTextureReadsUnmirroredFromTheFront) {
    // Seen from the front (camera looking +Z, +X on the right) u grows to the right, v upwards.
    for (const MeshVertex& v : PrimitiveMesh::Quad().vertices) {
        // Positions run from -0.5 to 0.5, so adding 0.5 gives the 0 to 1 texture range: the corner
        // (-0.5, -0.5) maps to (0, 0) and (0.5, -0.5) to (1, 0).
        EXPECT_FLOAT_EQ(v.uv.x, v.position.x + 0.5f);
        EXPECT_FLOAT_EQ(v.uv.y, v.position.y + 0.5f);
    }
}

}  // namespace
}  // namespace engine
