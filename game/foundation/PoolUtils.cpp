/*
 * Routes spawn and despawn calls to a named pool fetched from PoolManager on each call. The short
 * forms fix the key to the general or the sound pool and end in SpawnByKey or DespawnByKey, where
 * the pool is looked up. An instance has to go back under the key it was spawned with, so Spawn
 * pairs with Despawn and SpawnSound with DespawnSound. SpawnInstantiate bypasses the pools, and
 * the temp list collects instances for one joint return.
 */
#include "game/foundation/PoolUtils.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/pool/Pool.h"
#include "engine/pool/PoolError.h"
#include "engine/pool/PoolManager.h"

namespace Pellan {

engine::Transform& PoolUtils::Spawn(std::string_view prefapName, const glm::vec3& position, const glm::quat& rotation) {
    return SpawnByKey(POOL_KEY, prefapName, position, rotation);
}

engine::Transform& PoolUtils::Spawn(const engine::Transform& prefap, const glm::vec3& position,
                                    const glm::quat& rotation) {
    return SpawnByKey(POOL_KEY, prefap, position, rotation);
}

void PoolUtils::Spawn(std::string_view prefapName, const glm::vec3& position, const glm::quat& rotation,
                      float timeDestroy) {
    engine::Transform& t = Spawn(prefapName, position, rotation);
    // A time of 0 or less schedules nothing, so the caller gets no reference and the instance
    // stays out until other code finds and returns it.
    if (timeDestroy > 0.f) Despawn(t, timeDestroy);
}

void PoolUtils::SpawnOrLog(std::string_view who, std::string_view prefapName, const glm::vec3& position,
                           const glm::quat& rotation, float timeDestroy) {
    // Only PoolError is caught; other exceptions still reach the caller. When the spawn throws,
    // the timed return after it is never scheduled.
    try {
        Spawn(prefapName, position, rotation, timeDestroy);
    } catch (const engine::PoolError& e) {
        engine::Log::Error(std::string(who) + ": " + e.what());
    }
}

engine::Transform& PoolUtils::SpawnByKey(std::string_view key, std::string_view prefapName, const glm::vec3& position,
                                         const glm::quat& rotation) {
    return engine::PoolManager::Get(key).Spawn(prefapName, position, rotation);
}

engine::Transform& PoolUtils::SpawnByKey(std::string_view key, const engine::Transform& prefap,
                                         const glm::vec3& position, const glm::quat& rotation) {
    return engine::PoolManager::Get(key).Spawn(prefap, position, rotation);
}

engine::Transform& PoolUtils::SpawnSound(std::string_view prefapName, const glm::vec3& position,
                                         const glm::quat& rotation) {
    return SpawnByKey(POOL_SOUND_KEY, prefapName, position, rotation);
}

engine::Transform& PoolUtils::SpawnSound(const engine::Transform& prefap, const glm::vec3& position,
                                         const glm::quat& rotation) {
    return SpawnByKey(POOL_SOUND_KEY, prefap, position, rotation);
}

void PoolUtils::Despawn(engine::Transform& transform) {
    DespawnByKey(POOL_KEY, transform);
}

void PoolUtils::Despawn(engine::Transform& transform, float time) {
    DespawnByKey(POOL_KEY, transform, time);
}

void PoolUtils::DespawnByKey(std::string_view key, engine::Transform& transform) {
    // The flag is read before the pool lookup, so an inactive instance returns quietly even when
    // the key names no pool.
    if (!transform.gameObject().activeSelf()) return;
    engine::PoolManager::Get(key).Despawn(transform);
}

void PoolUtils::DespawnByKey(std::string_view key, engine::Transform& transform, float time) {
    // This tests the flag only when the return is scheduled, not when the time is up.
    if (!transform.gameObject().activeSelf()) return;
    engine::PoolManager::Get(key).Despawn(transform, time);
}

void PoolUtils::DespawnSound(engine::Transform& transform) {
    DespawnByKey(POOL_SOUND_KEY, transform);
}

void PoolUtils::DespawnSound(engine::Transform& transform, float time) {
    DespawnByKey(POOL_SOUND_KEY, transform, time);
}

engine::GameObject& PoolUtils::SpawnInstantiate(const engine::GameObject& prefap, const glm::vec3& position,
                                                const glm::quat& rotation, float duration) {
    engine::GameObject& copy = engine::Instantiate(prefap, position, rotation);
    // The copy belongs to no pool, so it must not go through Despawn. With a duration of 0 it
    // lives until something else destroys it, and with one above 0 the returned reference is good
    // only until then.
    if (duration > 0.f) engine::Destroy(copy, duration);
    return copy;
}

void PoolUtils::AddTemp(engine::Transform& t) {
    // Held as a Ref, so an instance destroyed before ClearTemp reads as null there instead of
    // dangling.
    PoolSpawnTempList.emplace_back(t);
}

void PoolUtils::ClearTemp() {
    if (PoolSpawnTempList.empty()) return;
    // a copy: a despawn may run game code that adds to the list again
    const std::vector<engine::Ref<engine::Transform>> listed = PoolSpawnTempList;
    for (const auto& ref : listed) {
        // These go back to the general pool, so only instances spawned under POOL_KEY belong in
        // the list.
        if (engine::Transform* t = ref.Get()) Despawn(*t);
    }
    PoolSpawnTempList.clear();
}

}  // namespace Pellan
