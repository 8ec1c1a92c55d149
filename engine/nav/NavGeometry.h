#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/nav/NavBuildSettings.h"

namespace engine {

// What a triangle may become in the navmesh.
enum class NavSurface : std::uint8_t {
    Walkable,  // walkable where its slope allows
    Obstacle,  // blocks agents but is never stood on (a crate whose top must stay off the mesh)
};

// The static triangles a navmesh is built from. Triangles face up when (v1 − v0) × (v2 − v0)
// points up; the helpers below emit outward-facing triangles so box tops and floors are walkable
// and box sides are walls.
class NavGeometry {
public:
    int AddVertex(glm::vec3 position);
    void AddTriangle(int a, int b, int c, NavSurface surface = NavSurface::Walkable);

    // A flat quad at center.y spanning size.x along X and size.y along Z, facing up.
    void AddFloor(glm::vec3 center, glm::vec2 size, NavSurface surface = NavSurface::Walkable);
    // A box of full size `size` (not half extents) around center, optionally rotated about it.
    void AddBox(glm::vec3 center, glm::vec3 size, NavSurface surface = NavSurface::Walkable);
    void AddBox(glm::vec3 center, glm::vec3 size, const glm::quat& rotation, NavSurface surface = NavSurface::Walkable);

    const std::vector<float>& Vertices() const { return _vertices; }       // x, y, z per vertex
    const std::vector<int>& Indices() const { return _indices; }           // three per triangle
    const std::vector<NavSurface>& Surfaces() const { return _surfaces; }  // one per triangle
    int VertexCount() const { return static_cast<int>(_vertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(_indices.size() / 3); }
    bool Empty() const { return _indices.empty(); }

    // Identifies the geometry together with the settings it is built with: the navmesh cache key.
    std::uint64_t Hash(const NavBuildSettings& settings = {}) const;

private:
    std::vector<float> _vertices;
    std::vector<int> _indices;
    std::vector<NavSurface> _surfaces;
};

}  // namespace engine
