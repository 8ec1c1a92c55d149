#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// What a ray or sphere cast hit.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

// The world's queries and settings in the words game code uses. Queries see the transforms as
// they are (the system syncs once per frame before the first query). Returned colliders are
// valid for the current frame; keep Refs to hold on to them.
class Physics {
public:
    static constexpr std::uint32_t AllLayers = kAllLayers;
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << IgnoreRaycastLayer);
    // Whether queries that say UseGlobal see triggers.
    static inline bool queriesHitTriggers = true;

    static glm::vec3 gravity();
    static void SetGravity(glm::vec3 gravity);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Every collider on a layer of `layerMask` that overlaps the sphere, each once, in the
    // order the colliders were added to the world.
    static std::vector<Collider*> OverlapSphere(glm::vec3 position, float radius, std::uint32_t layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(glm::vec3 position, float radius, std::uint32_t layerMask = AllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(glm::vec3 origin, glm::vec3 direction,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Several rays at once, each answered as Raycast would; found[i] and hits[i] answer rays[i].
    // Cheaper than one by one for a few short rays in one place. `ignore` and the colliders it
    // carries are not hit (the caster's own body).
    static void Raycasts(const std::vector<RayQuery>& rays, std::vector<RaycastHit>& hits, std::vector<bool>& found,
                         std::uint32_t layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                         const Rigidbody* ignore = nullptr);
    static bool SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit,
                           float maxDistance = std::numeric_limits<float>::infinity(),
                           std::uint32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
