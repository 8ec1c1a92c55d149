#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// One sequence of random numbers: our own generator (xoshiro128**), so sequences do not depend
// on the standard library's distributions. A small value: a piece of the game keeps its own,
// and what it draws changes no other piece's numbers.
class RandomStream {
public:
    // The stream of the default seed.
    RandomStream();
    explicit RandomStream(std::uint64_t seed);

    // The stream named `key` under `seed`: the same pair gives the same numbers on every build
    // and machine (the key is hashed by our own function, never std::hash); another key or
    // another seed gives an unrelated stream.
    static RandomStream Derive(std::uint64_t seed, std::string_view key);

    // Integer in [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    // Float in [min, max], both ends possible.
    float Range(float min, float max);
    // Float in [0, 1], both ends possible.
    float Value();
    // A point inside (or on) the unit sphere.
    glm::vec3 InsideUnitSphere();
    // A point inside (or on) the unit circle, as (x, y).
    glm::vec3 InsideUnitCircle();
    // Raw 32 random bits.
    std::uint32_t NextUInt();

    // Uniform shuffle by giving every entry a fresh random key and ordering by it.
    template <typename T>
    void ShuffleByKeys(std::vector<T>& items);

    // Equal streams draw the same numbers from here on.
    bool operator==(const RandomStream&) const = default;

private:
    void SortByKeys(std::vector<std::uint32_t>& order);

    std::uint32_t _s[4];
};

// The run's randomness. Pieces of the game with a purpose of their own (each bot, each monster,
// the mission's choices...) draw from a stream taken with Stream(key), derived from the run's
// seed and a stable key; the shared stream behind the static draw functions is for what has no
// stream of its own. Seedable, so tests and the simulator replay exactly.
class Random {
public:
    // Starts over from `seed`: the shared stream, and every stream taken from now on.
    static void InitState(std::uint64_t seed);
    // A level is loaded: streams taken from now on differ from those of the level before, and
    // still follow from InitState's number alone, so a run started again repeats every level.
    static void BeginRun();
    // The seed of the last InitState.
    static std::uint64_t Seed();
    // Grows on every InitState and BeginRun: a kept stream taken under an older value belongs to
    // another run and is taken again.
    static std::uint64_t RunId();
    // The stream named `key` in this run. Draws from the shared stream never move it.
    static RandomStream Stream(std::string_view key);

    // --- the shared stream ---
    static int Range(int min, int maxExclusive);
    static float Range(float min, float max);
    static float Value();
    static glm::vec3 InsideUnitSphere();
    static glm::vec3 InsideUnitCircle();
    static std::uint32_t NextUInt();
    template <typename T>
    static void ShuffleByKeys(std::vector<T>& items) {
        Shared().ShuffleByKeys(items);
    }

private:
    static RandomStream& Shared();
};

template <typename T>
void RandomStream::ShuffleByKeys(std::vector<T>& items) {
    std::vector<std::uint32_t> order(items.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    SortByKeys(order);
    std::vector<T> shuffled;
    shuffled.reserve(items.size());
    for (std::uint32_t i : order) shuffled.push_back(std::move(items[i]));
    items = std::move(shuffled);
}

}  // namespace engine
