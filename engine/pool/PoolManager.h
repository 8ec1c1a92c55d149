#pragma once

#include <string_view>
#include <vector>

namespace engine {

class Pool;

// The registry of pools by name. Pools add themselves when they wake and drop out when
// they are destroyed, so the registry always describes the pools of the loaded scenes.
// When two live pools share a name, the one registered last answers.
class PoolManager {
public:
    static void Add(Pool& pool);
    static void Remove(Pool& pool);

    // The live pool of that name (exact, case-sensitive), or nullptr.
    static Pool* Find(std::string_view name);
    // The same, but a missing pool throws PoolError.
    static Pool& Get(std::string_view name);
    static bool Has(std::string_view name) { return Find(name) != nullptr; }

    // Every live registered pool, in registration order.
    static std::vector<Pool*> All();
};

}  // namespace engine
