#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

// One template of a pool: the object copies are made from (normally an inactive child of
// the pool's object, so it is never seen itself) and how many copies to prepare up front.
struct PoolTemplate {
    Ref<GameObject> prefab;
    int preloadAmount = 0;
};

// A named pool of ready copies of its templates. Spawning hands out a free copy (an
// inactive one) or makes another, places it and activates it; despawning deactivates the
// copy and keeps it for the next spawn, so short-lived scene content is not created and
// destroyed per use. Copies live under the pool's object.
//
// A template is named by its object's name (exact, case-sensitive) or given by reference.
// An unknown template, or an instance that is not one of this pool's copies, throws
// PoolError and changes nothing.
//
// The pool registers with PoolManager under `poolName` when it wakes and drops out when
// it is destroyed.
class Pool : public Component {
public:
    std::string poolName;
    std::vector<PoolTemplate> templates;

    void Awake() override;
    void OnDestroy() override;

    Transform& Spawn(std::string_view templateName, const glm::vec3& position, const glm::quat& rotation);
    Transform& Spawn(const Transform& prefab, const glm::vec3& position, const glm::quat& rotation);

    // Returns the instance now. An instance that is already inactive counts as returned:
    // nothing happens.
    void Despawn(Transform& instance);
    // Returns it after `delay` seconds of game time (at once when `delay` is 0 or less).
    // A delayed return only takes back the use it was asked for: when the instance came
    // back and went out again in the meantime, the old request is dropped.
    void Despawn(Transform& instance, float delay);

    // Adds a template from code; when the pool is already awake its copies are made at once.
    void AddTemplate(GameObject& prefab, int preloadAmount = 0);

    bool HasTemplate(std::string_view templateName) const;
    // Whether `instance` is one of this pool's copies (spawned or not).
    bool Contains(const Transform& instance) const;
    // Whether it is one of this pool's copies and currently out.
    bool IsSpawned(const Transform& instance) const;
    // Copies of the template in existence / currently out; -1 for an unknown template.
    int InstanceCount(std::string_view templateName) const;
    int SpawnedCount(std::string_view templateName) const;

private:
    struct Instance {
        Ref<GameObject> object;
        std::uint64_t spawnSerial = 0;  // which use of the copy a delayed return belongs to
    };
    struct Group {
        Ref<GameObject> prefab;
        std::vector<Instance> instances;
    };

    void BuildGroups();
    Group& AddGroup(GameObject& prefab, int preloadAmount);
    Group* FindGroup(std::string_view templateName);
    const Group* FindGroup(std::string_view templateName) const;
    Group* FindGroup(const GameObject& prefab);
    Instance* FindInstance(const GameObject& object);
    const Instance* FindInstance(const GameObject& object) const;
    GameObject& MakeCopy(Group& group);
    Transform& SpawnFrom(Group& group, const glm::vec3& position, const glm::quat& rotation);
    void Return(GameObject& object);
    Routine DespawnLater(Ref<GameObject> object, std::uint64_t spawnSerial, float delay);

    std::vector<Group> _groups;
    bool _built = false;
    std::uint64_t _nextSerial = 0;
};

}  // namespace engine
