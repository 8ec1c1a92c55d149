/*
 * Keeps inactive copies of template objects and lends them out, grouped by template. Awake turns
 * `templates` into groups, preloads their copies and registers the pool; a spawn that comes
 * earlier builds the groups itself. A spawn wakes a free copy or makes one, and stamps it with a
 * new serial. A delayed despawn remembers that serial and compares it after the wait, so it can
 * only end the use it was asked for.
 */
#include "engine/pool/Pool.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/pool/PoolError.h"
#include "engine/pool/PoolManager.h"

ZORV_RECORD(engine::PoolTemplate, prefab, preloadAmount);

namespace engine {

REGISTER_COMPONENT(Pool, poolName, templates);

void Pool::Awake() {
    BuildGroups();
    PoolManager::Add(*this);
}

void Pool::OnDestroy() {
    PoolManager::Remove(*this);
}

// Does its work once: `_built` is set before any copy is made, so a nested call returns at once.
// Entries without a prefab are skipped, and of two entries with the same prefab the first wins,
// along with its preload amount.
void Pool::BuildGroups() {
    if (_built) return;
    _built = true;
    for (const PoolTemplate& t : templates) {
        if (!t.prefab) continue;
        if (FindGroup(*t.prefab)) continue;
        AddGroup(*t.prefab, t.preloadAmount);
    }
}

Pool::Group& Pool::AddGroup(GameObject& prefab, int preloadAmount) {
    _groups.push_back(Group{Ref<GameObject>(prefab), {}});
    const std::size_t index = _groups.size() - 1;
    for (int i = 0; i < preloadAmount; ++i) MakeCopy(_groups[index]);
    return _groups[index];
}

void Pool::AddTemplate(GameObject& prefab, int preloadAmount) {
    for (const PoolTemplate& t : templates)
        if (t.prefab == &prefab) return;
    templates.push_back(PoolTemplate{Ref<GameObject>(prefab), preloadAmount});
    // Before the groups are built, the entry in `templates` is enough, as BuildGroups reads it
    // later.
    if (_built && !FindGroup(prefab)) AddGroup(prefab, preloadAmount);
}

Pool::Group* Pool::FindGroup(std::string_view templateName) {
    // Lets a spawn by name work even before Awake has run.
    BuildGroups();
    for (Group& g : _groups)
        if (g.prefab && g.prefab->name() == templateName) return &g;
    return nullptr;
}

// Queries never make copies: before the pool wakes it simply has none.
const Pool::Group* Pool::FindGroup(std::string_view templateName) const {
    for (const Group& g : _groups)
        if (g.prefab && g.prefab->name() == templateName) return &g;
    return nullptr;
}

Pool::Group* Pool::FindGroup(const GameObject& prefab) {
    for (Group& g : _groups)
        if (g.prefab.Get() == &prefab) return &g;
    return nullptr;
}

Pool::Instance* Pool::FindInstance(const GameObject& object) {
    for (Group& g : _groups)
        for (Instance& i : g.instances)
            if (i.object.Get() == &object) return &i;
    return nullptr;
}

const Pool::Instance* Pool::FindInstance(const GameObject& object) const {
    // The shared search changes nothing; only the constness of its result differs.
    return const_cast<Pool*>(this)->FindInstance(object);
}

GameObject& Pool::MakeCopy(Group& group) {
    GameObject* copy = nullptr;
    {
        // One batch around copy and deactivation: a copy of an active template then never
        // wakes before its first spawn.
        LifecycleBatch batch;
        copy = &Instantiate(*group.prefab, &transform());
        copy->SetActive(false);
    }
    // Serial 0 means never spawned, since SpawnFrom hands out numbers from 1.
    group.instances.push_back(Instance{Ref<GameObject>(copy), 0});
    return *copy;
}

Transform& Pool::Spawn(std::string_view templateName, const glm::vec3& position, const glm::quat& rotation) {
    Group* group = FindGroup(templateName);
    if (!group) throw PoolError("pool '" + poolName + "' has no template named '" + std::string(templateName) + "'");
    return SpawnFrom(*group, position, rotation);
}

Transform& Pool::Spawn(const Transform& prefab, const glm::vec3& position, const glm::quat& rotation) {
    // The lookup by reference does not build the groups itself, unlike the one by name.
    BuildGroups();
    Group* group = FindGroup(prefab.gameObject());
    if (!group) {
        throw PoolError("pool '" + poolName + "' has no template '" + prefab.gameObject().name() + "'");
    }
    return SpawnFrom(*group, position, rotation);
}

Transform& Pool::SpawnFrom(Group& group, const glm::vec3& position, const glm::quat& rotation) {
    // copies destroyed by someone else are forgotten
    std::erase_if(group.instances, [](const Instance& i) { return !i.object || i.object->IsDestroyPending(); });
    GameObject* object = nullptr;
    for (Instance& i : group.instances) {
        // The entries left all hold a live object, so they can be dereferenced. A copy that other
        // code switched off counts as free too.
        if (!i.object->activeSelf()) {
            object = i.object.Get();
            break;
        }
    }
    if (!object) object = &MakeCopy(group);
    // MakeCopy may have moved the instances by growing their vector, so the entry is looked up
    // afresh.
    Instance& instance = *FindInstance(*object);
    // A new number per use outdates the delayed returns still waiting from earlier uses.
    instance.spawnSerial = ++_nextSerial;
    Transform& t = object->transform();
    // placed before it wakes, so OnEnable already sees where it is
    t.SetPositionAndRotation(position, rotation);
    object->SetActive(true);
    return t;
}

void Pool::Return(GameObject& object) {
    object.SetActive(false);
    // a copy that was hung elsewhere while out comes home, so it goes with the pool's scene
    if (object.transform().parent() != &transform()) object.transform().SetParent(&transform(), true);
}

void Pool::Despawn(Transform& instance) {
    GameObject& object = instance.gameObject();
    // Membership is checked before the active state, so a foreign object throws even when it is
    // inactive.
    if (!FindInstance(object)) {
        throw PoolError("'" + object.name() + "' is not an instance of pool '" + poolName + "'");
    }
    if (!object.activeSelf()) return;
    Return(object);
}

void Pool::Despawn(Transform& instance, float delay) {
    if (delay <= 0.f) {
        Despawn(instance);
        return;
    }
    GameObject& object = instance.gameObject();
    const Instance* entry = FindInstance(object);
    if (!entry) throw PoolError("'" + object.name() + "' is not an instance of pool '" + poolName + "'");
    if (!object.activeSelf()) return;
    // The routine gets a Ref and the serial, not `entry`, because the object can be destroyed and
    // the instance list can change while it waits. If it cannot start, the copy stays out until
    // something else returns it.
    if (!StartRoutine(DespawnLater(Ref<GameObject>(object), entry->spawnSerial, delay))) {
        Log::Error("pool '" + poolName + "' is inactive and cannot return '" + object.name() + "' later");
    }
}

Routine Pool::DespawnLater(Ref<GameObject> object, std::uint64_t spawnSerial, float delay) {
    co_await WaitForSeconds(delay);
    if (!object) co_return;
    const Instance* entry = FindInstance(*object);
    // Example: a copy with serial 5 is due back in 2 seconds, but returns after 1 and is spawned
    // again with serial 6. When the wait ends, 5 does not match 6 and the new use goes on.
    if (!entry || entry->spawnSerial != spawnSerial || !object->activeSelf()) co_return;
    Return(*object);
}

bool Pool::HasTemplate(std::string_view templateName) const {
    // Reading `templates` first lets a pool whose groups are not built yet answer too; the groups
    // then cover entries since taken out of that public list.
    for (const PoolTemplate& t : templates)
        if (t.prefab && t.prefab->name() == templateName) return true;
    return FindGroup(templateName) != nullptr;
}

bool Pool::Contains(const Transform& instance) const {
    return FindInstance(instance.gameObject()) != nullptr;
}

bool Pool::IsSpawned(const Transform& instance) const {
    const Instance* entry = FindInstance(instance.gameObject());
    return entry && instance.gameObject().activeSelf();
}

int Pool::InstanceCount(std::string_view templateName) const {
    const Group* g = FindGroup(templateName);
    // A listed template without a group has no copies yet, which is 0 and not the -1 of an unknown
    // name.
    if (!g) return HasTemplate(templateName) ? 0 : -1;
    // Destroyed copies stay listed until the group's next spawn, so only references that still
    // resolve are counted.
    return static_cast<int>(std::count_if(g->instances.begin(), g->instances.end(),
                                          [](const Instance& i) { return static_cast<bool>(i.object); }));
}

int Pool::SpawnedCount(std::string_view templateName) const {
    const Group* g = FindGroup(templateName);
    if (!g) return HasTemplate(templateName) ? 0 : -1;
    return static_cast<int>(std::count_if(g->instances.begin(), g->instances.end(),
                                          [](const Instance& i) { return i.object && i.object->activeSelf(); }));
}

}  // namespace engine
