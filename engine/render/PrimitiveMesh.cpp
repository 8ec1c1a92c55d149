#include "engine/render/PrimitiveMesh.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// One flat rectangle with outward normal `n`; `v` is its "up" on the texture. The texture's
// right is n x v, which reads unmirrored for someone outside in our left-handed world, while
// the triangles still wind (v1 - v0) x (v2 - v0) = n.
void AddFace(MeshData& m, glm::vec3 centre, glm::vec3 n, glm::vec3 v, float width, float height) {
    const glm::vec3 u = glm::cross(n, v);
    const glm::vec3 hu = u * (width * 0.5f), hv = v * (height * 0.5f);
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({centre - hu - hv, n, {0.f, 0.f}});
    m.vertices.push_back({centre + hu - hv, n, {1.f, 0.f}});
    m.vertices.push_back({centre + hu + hv, n, {1.f, 1.f}});
    m.vertices.push_back({centre - hu + hv, n, {0.f, 1.f}});
    m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

// A point of a profile revolved about Y: distance from the axis, height, and the normal's
// (outward, up) parts in the profile plane.
struct ProfilePoint {
    float radius, y, normalOut, normalUp;
};

// Revolves a profile listed from top to bottom. Going down the profile while turning from
// +X towards +Z winds each quad outward.
void AddLathe(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const auto cols = static_cast<std::uint32_t>(segments + 1);
    for (std::size_t k = 0; k < profile.size(); ++k) {
        const ProfilePoint& p = profile[k];
        const float v = profile.size() > 1 ? 1.f - float(k) / float(profile.size() - 1) : 0.f;
        for (int j = 0; j <= segments; ++j) {
            const float theta = 2.f * kPi * float(j) / float(segments);
            const float c = std::cos(theta), s = std::sin(theta);
            const glm::vec3 normal = glm::normalize(glm::vec3(p.normalOut * c, p.normalUp, p.normalOut * s));
            m.vertices.push_back({{p.radius * c, p.y, p.radius * s}, normal, {float(j) / float(segments), v}});
        }
    }
    for (std::uint32_t k = 0; k + 1 < profile.size(); ++k) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            const std::uint32_t a = base + k * cols + j, b = a + 1, c = a + cols, d = c + 1;
            // Skip the zero-area half at a pole.
            if (profile[k].radius > 0.f) m.indices.insert(m.indices.end(), {a, b, c});
            if (profile[k + 1].radius > 0.f) m.indices.insert(m.indices.end(), {b, d, c});
        }
    }
}

// A flat disc at height y facing up (+Y) or down.
void AddCap(MeshData& m, float y, float radius, bool up, int segments) {
    const glm::vec3 n(0.f, up ? 1.f : -1.f, 0.f);
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{0.f, y, 0.f}, n, {0.5f, 0.5f}});
    for (int j = 0; j <= segments; ++j) {
        const float theta = 2.f * kPi * float(j) / float(segments);
        const float c = std::cos(theta), s = std::sin(theta);
        m.vertices.push_back({{radius * c, y, radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s}});
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
        const std::uint32_t p = centre + 1 + j, q = p + 1;
        if (up) {
            m.indices.insert(m.indices.end(), {centre, q, p});
        } else {
            m.indices.insert(m.indices.end(), {centre, p, q});
        }
    }
}

// Quarter or half circle of a sphere of `radius` centred at height `centreY`, from polar
// angle phi0 to phi1 (0 is straight up).
void AppendArc(std::vector<ProfilePoint>& out, float radius, float centreY, float phi0, float phi1, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float phi = phi0 + (phi1 - phi0) * float(i) / float(steps);
        const float s = std::sin(phi), c = std::cos(phi);
        out.push_back({radius * s, centreY + radius * c, s, c});
    }
}

}  // namespace

MeshData PrimitiveMesh::Build(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return Box();
        case PrimitiveType::Sphere:
            return Sphere();
        case PrimitiveType::Capsule:
            return Capsule();
        case PrimitiveType::Cylinder:
            return Cylinder();
        case PrimitiveType::Plane:
            return Plane();
        case PrimitiveType::Quad:
            return Quad();
        case PrimitiveType::Cone:
            return Cone();
    }
    return Box();
}

bool PrimitiveMesh::IsFlat(PrimitiveType type) {
    return type == PrimitiveType::Box || type == PrimitiveType::Plane || type == PrimitiveType::Quad;
}

MeshData PrimitiveMesh::Box() {
    MeshData m;
    const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    for (const glm::vec3& n : {X, -X, Z, -Z}) AddFace(m, n * 0.5f, n, Y, 1.f, 1.f);
    AddFace(m, Y * 0.5f, Y, Z, 1.f, 1.f);
    AddFace(m, -Y * 0.5f, -Y, -Z, 1.f, 1.f);
    return m;
}

MeshData PrimitiveMesh::Sphere(int segments, int rings) {
    MeshData m;
    std::vector<ProfilePoint> profile;
    AppendArc(profile, 0.5f, 0.f, 0.f, kPi, rings);
    AddLathe(m, profile, segments);
    return m;
}

MeshData PrimitiveMesh::Capsule(int segments, int capRings) {
    MeshData m;
    std::vector<ProfilePoint> profile;
    AppendArc(profile, 0.5f, 0.5f, 0.f, kPi / 2.f, capRings);
    AppendArc(profile, 0.5f, -0.5f, kPi / 2.f, kPi, capRings);
    AddLathe(m, profile, segments);
    return m;
}

MeshData PrimitiveMesh::Cylinder(int segments) {
    MeshData m;
    AddLathe(m, {{0.5f, 1.f, 1.f, 0.f}, {0.5f, -1.f, 1.f, 0.f}}, segments);
    AddCap(m, 1.f, 0.5f, true, segments);
    AddCap(m, -1.f, 0.5f, false, segments);
    return m;
}

MeshData PrimitiveMesh::Plane() {
    MeshData m;
    AddFace(m, glm::vec3(0.f), {0, 1, 0}, {0, 0, 1}, 10.f, 10.f);
    return m;
}

MeshData PrimitiveMesh::Quad() {
    MeshData m;
    AddFace(m, glm::vec3(0.f), {0, 0, -1}, {0, 1, 0}, 1.f, 1.f);
    return m;
}

MeshData PrimitiveMesh::Cone(int segments) {
    MeshData m;
    // The side's normal leans up by the slope: half a unit out for every unit down.
    const float out = 1.f, up = 0.5f;
    AddLathe(m, {{0.f, 0.5f, out, up}, {0.5f, -0.5f, out, up}}, segments);
    AddCap(m, -0.5f, 0.5f, false, segments);
    return m;
}

}  // namespace engine
