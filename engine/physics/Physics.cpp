/*
 * Offers the physics world to game code as static calls that also work without an engine. Queries
 * go through ForQuery, which syncs the system, then ask the world, and turn the user ids in its
 * answers back into colliders. Settings go straight to the current system. With no engine, queries
 * find nothing and setters do nothing.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// UseGlobal is looked up at each call, so a change of queriesHitTriggers counts from the next
// query on.
QueryTriggers Resolve(QueryTriggerInteraction q) {
    if (q == QueryTriggerInteraction::UseGlobal)
        return Physics::queriesHitTriggers ? QueryTriggers::Include : QueryTriggers::Ignore;
    return q == QueryTriggerInteraction::Collide ? QueryTriggers::Include : QueryTriggers::Ignore;
}

// The system, brought up to date for a query; nullptr without an engine.
PhysicsSystem* ForQuery() {
    if (!Engine::HasCurrent()) return nullptr;
    PhysicsSystem& system = PhysicsSystem::Current();
    system.SyncForQuery();
    return &system;
}

// Writes `hit` on success alone, so after a miss it still holds what the caller had in it. A hit
// whose user id no longer leads to a live collider counts as a miss.
bool FillHit(PhysicsSystem& system, const std::optional<PhysicsHit>& found, RaycastHit& hit) {
    if (!found) return false;
    Collider* c = system.FindCollider(found->userId);
    if (!c) return false;
    hit.collider = c;
    hit.point = found->point;
    hit.normal = found->normal;
    hit.distance = found->distance;
    return true;
}

}  // namespace

// Null both after a miss and for a hit on a static collider.
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

// Without an engine this is the fixed default, whatever SetGravity was given.
glm::vec3 Physics::gravity() {
    return Engine::HasCurrent() ? PhysicsSystem::Current().World().Gravity() : glm::vec3(0.f, -9.81f, 0.f);
}

void Physics::SetGravity(glm::vec3 gravity) {
    if (Engine::HasCurrent()) PhysicsSystem::Current().World().SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (Engine::HasCurrent()) PhysicsSystem::Current().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return Engine::HasCurrent() && PhysicsSystem::Current().GetIgnoreLayerCollision(layerA, layerB);
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 position, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    PhysicsSystem* system = ForQuery();
    if (!system) return out;
    // The world answers with user ids; an id whose collider is gone is left out of the result.
    for (std::uint64_t id : system->World().OverlapSphere(position, radius, layerMask, Resolve(triggers)))
        if (Collider* c = system->FindCollider(id)) out.push_back(c);
    return out;
}

// Goes through the full overlap list, so it costs as much as OverlapSphere and agrees with it.
bool Physics::CheckSphere(glm::vec3 position, float radius, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return !OverlapSphere(position, radius, layerMask, triggers).empty();
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsSystem* system = ForQuery();
    if (!system) return false;
    const auto found = system->World().Raycast(origin, direction, maxDistance, layerMask, Resolve(triggers));
    return FillHit(*system, found, hit);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

void Physics::Raycasts(const std::vector<RayQuery>& rays, std::vector<RaycastHit>& hits, std::vector<bool>& found,
                       std::uint32_t layerMask, QueryTriggerInteraction triggers, const Rigidbody* ignore) {
    // Sized before the engine check, so both lists match `rays` in length and read as misses when
    // there is no system.
    hits.assign(rays.size(), RaycastHit{});
    found.assign(rays.size(), false);
    PhysicsSystem* system = ForQuery();
    if (!system) return;
    // With no `ignore`, an empty BodyId goes to the world in its place.
    const auto results =
        system->World().Raycasts(rays, layerMask, Resolve(triggers), ignore ? ignore->PhysicsId() : BodyId{});
    for (std::size_t i = 0; i < rays.size(); ++i) found[i] = FillHit(*system, results[i], hits[i]);
}

bool Physics::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                         std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsSystem* system = ForQuery();
    if (!system) return false;
    const auto found = system->World().SphereCast(origin, radius, direction, maxDistance, layerMask, Resolve(triggers));
    return FillHit(*system, found, hit);
}

}  // namespace engine
