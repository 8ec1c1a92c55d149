#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The built-in shapes a MeshRenderer can draw. Sizes follow the usual editor primitives so
// level content reads the same: a unit box and sphere (diameter 1), a capsule and a
// cylinder of height 2 and radius 0.5 along Y, a 10 x 10 plane facing +Y, a 1 x 1 quad
// facing the -Z side (a camera looking +Z sees its front) and a cone of height 1, base
// radius 0.5. All are centred on the origin.
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad, Cone };

struct MeshVertex {
    glm::vec3 position{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
    glm::vec2 uv{0.f};
};

// Triangles by index triples. Front faces wind counter-clockwise seen from outside in the
// right-handed sense: (v1 - v0) x (v2 - v0) points along the outward normal.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

class PrimitiveMesh {
public:
    static MeshData Build(PrimitiveType type);
    // Whether every triangle of the shape has one normal at all three corners, so that light
    // worked out per vertex is the light of every pixel between them.
    static bool IsFlat(PrimitiveType type);

    static MeshData Box();
    static MeshData Sphere(int segments = 24, int rings = 16);
    static MeshData Capsule(int segments = 24, int capRings = 8);
    static MeshData Cylinder(int segments = 24);
    static MeshData Plane();
    static MeshData Quad();
    static MeshData Cone(int segments = 24);
};

}  // namespace engine
