#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Result.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"

namespace engine {

class GameObject;
class NavMesh;

// The navmesh geometry of a level, read from its static colliders: the enabled, solid colliders
// of active objects that ride on no Rigidbody (mesh colliders always count). Colliders on a layer
// of `walkableLayers` give ground agents may stand on; the others only block (their tops never
// become islands on the mesh). Spheres and capsules block as their bounding boxes.
class NavStaticGeometry {
public:
    NavStaticGeometry() = delete;

    // Below `root` (the root included), or over the whole scene when `root` is null.
    static NavGeometry FromStaticColliders(const GameObject* root, std::uint32_t walkableLayers = ~0u);

    // Builds (or takes from the cache) the navmesh of those colliders and hands it to the engine's
    // NavSystem. Fails, naming why, when no NavSystem is installed or nothing could be built.
    static Result<std::shared_ptr<const NavMesh>> LoadFromStaticColliders(const GameObject* root,
                                                                          std::uint32_t walkableLayers = ~0u,
                                                                          const NavBuildSettings& settings = {});
};

}  // namespace engine
