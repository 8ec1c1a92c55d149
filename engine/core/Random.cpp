#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

struct Xoshiro128 {
    std::uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};

    static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    std::uint32_t Next() {
        const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }

    void Seed(std::uint64_t seed) {
        // splitmix64 spreads any seed, including 0, over the whole state
        auto split = [&seed]() {
            std::uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            return z ^ (z >> 31);
        };
        std::uint64_t a = split(), b = split();
        s[0] = static_cast<std::uint32_t>(a);
        s[1] = static_cast<std::uint32_t>(a >> 32);
        s[2] = static_cast<std::uint32_t>(b);
        s[3] = static_cast<std::uint32_t>(b >> 32);
    }
};

Xoshiro128& Gen() {
    static Xoshiro128 gen = [] {
        Xoshiro128 g;
        g.Seed(0x5EEDu);
        return g;
    }();
    return gen;
}

}  // namespace

void Random::InitState(std::uint64_t seed) { Gen().Seed(seed); }

std::uint32_t Random::NextUInt() { return Gen().Next(); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // rejection sampling keeps the draw unbiased
    const std::uint64_t limit = (0x100000000ull / span) * span;
    std::uint64_t r;
    do {
        r = Gen().Next();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

float Random::Value() {
    // 24 bits over [0, 2^24] inclusive so both 0 and 1 can come out
    const std::uint32_t r = Gen().Next() % ((1u << 24) + 1u);
    return static_cast<float>(r) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f) return p;
    }
}

glm::vec3 Random::InsideUnitCircle() {
    for (;;) {
        glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), 0.f);
        if (p.x * p.x + p.y * p.y <= 1.f) return p;
    }
}

void Random::SortByKeys(std::vector<std::uint32_t>& order) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> keyed;
    keyed.reserve(order.size());
    for (std::uint32_t i : order) keyed.emplace_back(Gen().Next(), i);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = keyed[i].second;
}

}  // namespace engine
