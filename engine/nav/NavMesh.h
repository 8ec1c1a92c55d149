#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Result.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavTypes.h"

namespace engine {

// A built navigation mesh and the queries on it. Made by NavMeshBuilder (or read back from the
// cache); owns every Detour object behind it. Queries share one search state, so they belong to
// the main thread like the rest of the scene.
class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The mesh point nearest to `point` (straight-line distance) on polygons whose flags meet
    // `areaMask`, if one lies within maxDistance.
    bool SamplePosition(glm::vec3 point, float maxDistance, int areaMask, NavMeshHit& hit) const;
    // The walking path between the mesh points nearest to `from` and `to`.
    NavPath CalculatePath(glm::vec3 from, glm::vec3 to, int areaMask) const;
    // Walks a straight line along the mesh surface from `from` towards `to`. True when a mesh
    // edge stops it; hit.Position is then the stop point and hit.Normal the edge's normal.
    bool Raycast(glm::vec3 from, glm::vec3 to, int areaMask, NavMeshHit& hit) const;

    const NavBuildSettings& Settings() const { return _settings; }
    std::uint64_t Hash() const { return _hash; }  // of the geometry and settings it was built from
    int PolygonCount() const;
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;

    // How far around a point the mesh is searched when a path end or an agent is put on it.
    static glm::vec3 ProjectionExtents() { return {3.0f, 4.0f, 3.0f}; }

    // The built mesh as bytes for the cache folder, and back.
    std::vector<unsigned char> Serialize() const;
    static Result<std::shared_ptr<const NavMesh>> Deserialize(const std::vector<unsigned char>& bytes,
                                                              std::uint64_t expectedHash);

    struct Impl;
    Impl& Internals() const { return *_impl; }  // Detour objects, for the nav layer's own classes

private:
    friend class NavMeshBuilder;
    NavMesh(std::unique_ptr<Impl> impl, const NavBuildSettings& settings, std::uint64_t hash);
    // Takes a Detour navmesh buffer allocated with dtAlloc, also on failure.
    static Result<std::shared_ptr<const NavMesh>> FromDetourData(unsigned char* data, int size,
                                                                 const NavBuildSettings& settings, std::uint64_t hash);

    std::unique_ptr<Impl> _impl;
    NavBuildSettings _settings;
    std::uint64_t _hash = 0;
};

}  // namespace engine
