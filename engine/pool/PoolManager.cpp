/*
 * Holds one process-wide list of pools with the names they registered under. Adding drops dead
 * entries and any earlier entry of the same pool, then appends, so a pool added again becomes the
 * newest. Lookups walk the list from the back and skip references whose pool is gone.
 */
#include "engine/pool/PoolManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/pool/Pool.h"
#include "engine/pool/PoolError.h"

namespace engine {
namespace {

struct Entry {
    // Copied at registration: changing `poolName` later does not rename the entry.
    std::string name;
    Ref<Pool> pool;
};

// Entries are Refs, so a pool that vanished without OnDestroy (its engine went away)
// simply stops answering.
std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}

void Prune() {
    std::erase_if(Registry(), [](const Entry& e) { return !e.pool; });
}

}  // namespace

void PoolManager::Add(Pool& pool) {
    Prune();
    auto& entries = Registry();
    std::erase_if(entries, [&pool](const Entry& e) { return e.pool.Get() == &pool; });
    entries.push_back(Entry{pool.poolName, Ref<Pool>(pool)});
}

void PoolManager::Remove(Pool& pool) {
    std::erase_if(Registry(), [&pool](const Entry& e) { return !e.pool || e.pool.Get() == &pool; });
}

Pool* PoolManager::Find(std::string_view name) {
    const auto& entries = Registry();
    // With A and then B registered as "fx", B answers; once B is removed, A does again.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->name == name && it->pool) return it->pool.Get();
    }
    return nullptr;
}

Pool& PoolManager::Get(std::string_view name) {
    if (Pool* pool = Find(name)) return *pool;
    throw PoolError("no pool named '" + std::string(name) + "'");
}

std::vector<Pool*> PoolManager::All() {
    std::vector<Pool*> out;
    for (const Entry& e : Registry())
        if (e.pool) out.push_back(e.pool.Get());
    return out;
}

}  // namespace engine
