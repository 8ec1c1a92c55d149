#pragma once

#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Pellan {

// Short static calls over the named pools: every effect and one-shot sound of play is
// taken from a pool and given back, never created or destroyed per use.
//
// A pool or template name that does not exist throws engine::PoolError out of the call,
// which then spawns or returns nothing; the game's names are fixed, so a wrong one is a
// content fault to be seen, not handled.
class PoolUtils {
public:
    PoolUtils() = delete;

    static constexpr const char* POOL_KEY = "Pools";
    static constexpr const char* POOL_SOUND_KEY = "Pool_Sound";

    // Instances a caller wants to return together later (ClearTemp).
    static inline std::vector<engine::Ref<engine::Transform>> PoolSpawnTempList;

    // --- the general pool ---
    static engine::Transform& Spawn(std::string_view prefapName, const glm::vec3& position, const glm::quat& rotation);
    static engine::Transform& Spawn(const engine::Transform& prefap, const glm::vec3& position,
                                    const glm::quat& rotation);
    template <typename T>
    static T* Spawn(std::string_view prefapName, const glm::vec3& position, const glm::quat& rotation) {
        return Spawn(prefapName, position, rotation).gameObject().GetComponent<T>();
    }
    template <typename T>
    static T* Spawn(const engine::Transform& prefap, const glm::vec3& position, const glm::quat& rotation) {
        return Spawn(prefap, position, rotation).gameObject().GetComponent<T>();
    }
    // Fire and forget: with `timeDestroy` above 0 the instance comes back by itself after
    // that many seconds; otherwise it stays out until someone returns it.
    static void Spawn(std::string_view prefapName, const glm::vec3& position, const glm::quat& rotation,
                      float timeDestroy);
    // The same for an effect the caller goes on without: a missing pool or template is logged
    // as an error line "<who>: <what is missing>" and nothing is spawned.
    static void SpawnOrLog(std::string_view who, std::string_view prefapName, const glm::vec3& position,
                           const glm::quat& rotation, float timeDestroy);

    // --- any pool by name ---
    static engine::Transform& SpawnByKey(std::string_view key, std::string_view prefapName, const glm::vec3& position,
                                         const glm::quat& rotation);
    static engine::Transform& SpawnByKey(std::string_view key, const engine::Transform& prefap,
                                         const glm::vec3& position, const glm::quat& rotation);
    template <typename T>
    static T* SpawnByKey(std::string_view key, std::string_view prefapName, const glm::vec3& position,
                         const glm::quat& rotation) {
        return SpawnByKey(key, prefapName, position, rotation).gameObject().GetComponent<T>();
    }
    template <typename T>
    static T* SpawnByKey(std::string_view key, const engine::Transform& prefap, const glm::vec3& position,
                         const glm::quat& rotation) {
        return SpawnByKey(key, prefap, position, rotation).gameObject().GetComponent<T>();
    }

    // --- the sound pool ---
    static engine::Transform& SpawnSound(std::string_view prefapName, const glm::vec3& position,
                                         const glm::quat& rotation);
    static engine::Transform& SpawnSound(const engine::Transform& prefap, const glm::vec3& position,
                                         const glm::quat& rotation);
    template <typename T>
    static T* SpawnSound(std::string_view prefapName, const glm::vec3& position, const glm::quat& rotation) {
        return SpawnSound(prefapName, position, rotation).gameObject().GetComponent<T>();
    }
    template <typename T>
    static T* SpawnSound(const engine::Transform& prefap, const glm::vec3& position, const glm::quat& rotation) {
        return SpawnSound(prefap, position, rotation).gameObject().GetComponent<T>();
    }

    // --- returning ---
    // Each first looks at the instance's own active flag (not its parents'): an inactive
    // instance is taken as already returned and the call does nothing, so returning twice
    // is harmless.
    static void Despawn(engine::Transform& transform);
    static void Despawn(engine::Transform& transform, float time);
    static void DespawnByKey(std::string_view key, engine::Transform& transform);
    static void DespawnByKey(std::string_view key, engine::Transform& transform, float time);
    static void DespawnSound(engine::Transform& transform);
    static void DespawnSound(engine::Transform& transform, float time);

    // --- plain copies, no pool ---
    // With `duration` above 0 the copy is destroyed that many seconds later.
    static engine::GameObject& SpawnInstantiate(const engine::GameObject& prefap, const glm::vec3& position,
                                                const glm::quat& rotation, float duration = 0.f);

    // --- returning together ---
    static void AddTemp(engine::Transform& t);
    // Returns every listed instance to the general pool in list order (already returned
    // and destroyed ones are skipped), then empties the list.
    static void ClearTemp();
};

}  // namespace Pellan
