/*
 * Collects level geometry as a flat list of vertices, triangle indices and one surface per
 * triangle, and derives a key from it. Floors and boxes are broken into quads, and AddQuad turns
 * each so that its triangles face outward. Hash mixes the geometry and the build settings into one
 * number, so a changed input gives, in practice, a different key.
 */
#include "engine/nav/NavGeometry.h"

#include <cassert>
#include <cstring>

#include <glm/geometric.hpp>

namespace engine {

namespace {

// The 64-bit FNV-1a hash: xor a byte in, then multiply. The result depends on the order of the
// bytes, so equal keys need the same calls in the same order.
class Fnv1a {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            _hash ^= p[i];
            _hash *= 1099511628211ull;
        }
    }
    void Float(float value) {
        value += 0.0f;  // -0 and +0 are the same geometry
        Bytes(&value, sizeof value);
    }
    void Int(std::int64_t value) { Bytes(&value, sizeof value); }
    std::uint64_t Value() const { return _hash; }

private:
    std::uint64_t _hash = 14695981039346656037ull;
};

}  // namespace

int NavGeometry::AddVertex(glm::vec3 position) {
    _vertices.insert(_vertices.end(), {position.x, position.y, position.z});
    return VertexCount() - 1;
}

// Triangle t owns indices 3t to 3t + 2 and surface t, so the two lists must grow together.
void NavGeometry::AddTriangle(int a, int b, int c, NavSurface surface) {
    assert(a >= 0 && b >= 0 && c >= 0 && "NavGeometry: negative vertex index");
    _indices.insert(_indices.end(), {a, b, c});
    _surfaces.push_back(surface);
}

namespace {

// Emits the quad p0..p3 (cyclic order) as two triangles facing `outward`.
void AddQuad(NavGeometry& geometry, const glm::vec3 (&p)[4], glm::vec3 outward, NavSurface surface) {
    int i[4];
    // For a 2 by 2 floor the first edges are (2,0,0) and (2,0,2), whose cross product is (0,-4,0).
    // It points against `outward`, so the corners are stored in reverse. Recast judges walkable
    // ground by the triangle normal, so a floor facing down would be lost.
    const bool flip = glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), outward) < 0.0f;
    for (int k = 0; k < 4; ++k) {
        i[k] = geometry.AddVertex(p[flip ? 3 - k : k]);
    }
    geometry.AddTriangle(i[0], i[1], i[2], surface);
    geometry.AddTriangle(i[0], i[2], i[3], surface);
}

}  // namespace

void NavGeometry::AddFloor(glm::vec3 center, glm::vec2 size, NavSurface surface) {
    const float hx = size.x * 0.5f;
    // The y of the 2D size is the extent along world z.
    const float hz = size.y * 0.5f;
    const glm::vec3 p[4] = {center + glm::vec3(-hx, 0, -hz), center + glm::vec3(hx, 0, -hz),
                            center + glm::vec3(hx, 0, hz), center + glm::vec3(-hx, 0, hz)};
    AddQuad(*this, p, glm::vec3(0, 1, 0), surface);
}

void NavGeometry::AddBox(glm::vec3 center, glm::vec3 size, NavSurface surface) {
    AddBox(center, size, glm::quat(1, 0, 0, 0), surface);
}

void NavGeometry::AddBox(glm::vec3 center, glm::vec3 size, const glm::quat& rotation, NavSurface surface) {
    const glm::vec3 half = size * 0.5f;
    // Each axis gives two opposite faces, with u and v as the other two axes: axis 2 has u = 0 and
    // v = 1. Faces do not share corners, so a box adds 24 vertices and 12 triangles.
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 local[4];
            const float us[4] = {-1, 1, 1, -1};
            const float vs[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                local[k][axis] = side * half[axis];
                local[k][u] = us[k] * half[u];
                local[k][v] = vs[k] * half[v];
            }
            glm::vec3 normal(0.0f);
            // Both sides list their corners in the same order, so one of them winds inward; this
            // normal lets AddQuad tell which.
            normal[axis] = side;
            const glm::vec3 world[4] = {center + rotation * local[0], center + rotation * local[1],
                                        center + rotation * local[2], center + rotation * local[3]};
            AddQuad(*this, world, rotation * normal, surface);
        }
    }
}

std::uint64_t NavGeometry::Hash(const NavBuildSettings& settings) const {
    Fnv1a h;
    h.Int(1);  // layout of this key; bump when the build itself changes meaning
    h.Int(static_cast<std::int64_t>(_vertices.size()));
    for (float f : _vertices) {
        h.Float(f);
    }
    // The counts go in before the lists, so that values cannot pass from one list to the next and
    // give the same bytes.
    h.Int(static_cast<std::int64_t>(_indices.size()));
    h.Bytes(_indices.data(), _indices.size() * sizeof(int));
    h.Bytes(_surfaces.data(), _surfaces.size() * sizeof(NavSurface));
    // A new build setting must be added to one of these lists, or changing it would leave the key
    // as it was.
    for (float f : {settings.agentRadius, settings.agentHeight, settings.agentMaxClimb, settings.agentMaxSlope,
                    settings.cellSize, settings.cellHeight, settings.edgeMaxLength, settings.edgeMaxError,
                    settings.detailSampleDistance, settings.detailSampleMaxError, settings.minIslandArea}) {
        h.Float(f);
    }
    for (int i : {settings.regionMinSize, settings.regionMergeSize, settings.vertsPerPoly}) {
        h.Int(i);
    }
    return h.Value();
}

}  // namespace engine
