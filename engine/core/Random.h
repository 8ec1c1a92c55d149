#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// The one source of randomness for game logic. Seedable, so tests and the simulator
// replay exactly; the generator is our own (xoshiro128**) so sequences do not depend
// on the standard library's distributions.
class Random {
public:
    static void InitState(std::uint64_t seed);

    // Integer in [min, maxExclusive); returns min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Float in [min, max], both ends possible.
    static float Range(float min, float max);
    // Float in [0, 1], both ends possible.
    static float Value();
    // A point inside (or on) the unit sphere.
    static glm::vec3 InsideUnitSphere();
    // A point inside (or on) the unit circle, as (x, y).
    static glm::vec3 InsideUnitCircle();
    // Raw 32 random bits.
    static std::uint32_t NextUInt();

    // Uniform shuffle by giving every entry a fresh random key and ordering by it.
    template <typename T>
    static void ShuffleByKeys(std::vector<T>& items);

private:
    static void SortByKeys(std::vector<std::uint32_t>& order);
};

template <typename T>
void Random::ShuffleByKeys(std::vector<T>& items) {
    std::vector<std::uint32_t> order(items.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    SortByKeys(order);
    std::vector<T> shuffled;
    shuffled.reserve(items.size());
    for (std::uint32_t i : order) shuffled.push_back(std::move(items[i]));
    items = std::move(shuffled);
}

}  // namespace engine
