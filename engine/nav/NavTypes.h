#pragma once

#include <limits>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// Area mask of the walkable ground: every polygon a level's agents may stand on carries this flag.
inline constexpr int kNavWalkableAreaMask = 1;
// Accepts every polygon that carries any flag; unreachable islands carry none.
inline constexpr int kNavAllAreas = -1;

// Answer of a nearest-point or ray query on the navmesh.
struct NavMeshHit {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    float distance = std::numeric_limits<float>::infinity();
    int mask = 0;  // flags of the polygon that was found
    bool hit = false;
};

enum class NavPathStatus {
    Complete,  // ends at the (projected) goal
    Partial,   // the goal is not reachable; ends at the reachable point nearest to it
    Invalid,   // start or goal is not on the mesh
};

// A path as the straight-line corners an agent walks through, start and end included.
struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<glm::vec3> corners;

    float Length() const;
};

}  // namespace engine
