#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// Gives a level its navmesh: when the level's root object wakes, the static colliders below it
// become the scene's navmesh (NavStaticGeometry). Pieces of the geometry that move once in a
// while, such as a start door, are listed in `watch`: when one of them was moved, shown or
// hidden and then stood still for `settleSeconds`, the mesh is built again, so agents only walk
// where the level is open now (the cache keeps each layout's mesh, so a layout seen before is
// not built twice).
class NavMeshSurface : public Component {
public:
    // Layers whose static colliders are ground; colliders on other layers only block.
    int walkableLayers = -1;
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;
    float cellSize = 0.3f;
    // Unconnected walkable pieces smaller than this (m²) are dropped.
    float minIslandArea = 12.f;
    std::vector<Ref<GameObject>> watch;
    float settleSeconds = 0.2f;

    void Awake() override;
    void LateUpdate() override;

    // Builds the mesh from the colliders as they are now; false (with an error line) when
    // there is no navigation system or nothing to build.
    bool Build();
    // Meshes built (or taken from the cache) by this surface.
    int BuildCount() const { return _builds; }

private:
    struct Pose {
        bool active = false;
        glm::vec3 position{0.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        bool operator==(const Pose&) const = default;
    };
    std::vector<Pose> WatchedPoses() const;

    std::vector<Pose> _built;  // the watched objects as the current mesh saw them
    std::vector<Pose> _last;   // as they were last frame
    float _still = 0.f;        // seconds they have not changed
    int _builds = 0;
};

}  // namespace engine
