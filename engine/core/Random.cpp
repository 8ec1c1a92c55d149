/*
 * Produces repeatable random numbers from small generators whose state depends only on a 64-bit
 * seed. One shared generator serves the static calls and advances with each draw, while keyed
 * streams are derived from the current run's seed and start afresh each time they are requested.
 * Reseeding resets both; beginning a run changes only the seed behind keyed streams and leaves the
 * shared sequence where it was.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

constexpr std::uint64_t kDefaultSeed = 0x5EEDu;
constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ull;

// k must be 1 to 31: with 0 the right shift would be by the full 32 bits, which is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// The splitmix64 finaliser: a bijection of 64-bit words whose every output bit depends on every
// input bit.
std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A key and a seed to one 64-bit word: the key's bytes in little-endian words of eight, each
// folded in through Mix, then its length. Byte by byte, so the result is the same on every
// machine.
std::uint64_t HashKey(std::uint64_t seed, std::string_view key) {
    std::uint64_t h = Mix(seed + kGolden);
    std::size_t i = 0;
    while (i < key.size()) {
        std::uint64_t word = 0;
        for (std::size_t b = 0; b < 8 && i < key.size(); ++b, ++i) {
            // Going through unsigned char stops bytes from 0x80 up being sign-extended over the
            // higher bytes of the word.
            word |= static_cast<std::uint64_t>(static_cast<unsigned char>(key[i])) << (8 * b);
        }
        h = Mix(h ^ word) + kGolden;
    }
    // The last word is zero-padded, so "a" and "a" followed by a zero byte both give 0x61; the
    // lengths 1 and 2 tell them apart.
    return Mix(h ^ static_cast<std::uint64_t>(key.size()));
}

struct RunState {
    std::uint64_t seed = kDefaultSeed;
    std::uint64_t runSeed = kDefaultSeed;
    std::uint64_t runIndex = 0;
    std::uint64_t runId = 1;
};

RunState& Run() {
    static RunState run;
    return run;
}

}  // namespace

RandomStream::RandomStream() : RandomStream(kDefaultSeed) {}

RandomStream::RandomStream(std::uint64_t seed) {
    // splitmix64 spreads any seed, including 0, over the whole state
    auto split = [&seed]() { return Mix(seed += kGolden); };
    // The two draws mix different inputs, and Mix maps only one input to 0, so the state can't
    // become all zeros, from which NextUInt would return 0 forever.
    const std::uint64_t a = split(), b = split();
    _s[0] = static_cast<std::uint32_t>(a);
    _s[1] = static_cast<std::uint32_t>(a >> 32);
    _s[2] = static_cast<std::uint32_t>(b);
    _s[3] = static_cast<std::uint32_t>(b >> 32);
}

RandomStream RandomStream::Derive(std::uint64_t seed, std::string_view key) {
    return RandomStream(HashKey(seed, key));
}

// One step of xoshiro128**: the result is taken from the old state, and the order of the xors
// matters because later ones use words already updated.
std::uint32_t RandomStream::NextUInt() {
    const std::uint32_t result = Rotl(_s[1] * 5, 7) * 9;
    const std::uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 11);
    return result;
}

int RandomStream::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widening before the subtraction keeps a range such as INT_MIN to INT_MAX from overflowing
    // int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // rejection sampling keeps the draw unbiased
    const std::uint64_t limit = (0x100000000ull / span) * span;
    // For span 10 the limit is 4294967290, so the six highest draws are retried; otherwise
    // remainders 0 to 5 would come up slightly more often.
    std::uint64_t r;
    do {
        r = NextUInt();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

float RandomStream::Value() {
    // 24 bits over [0, 2^24] inclusive so both 0 and 1 can come out
    const std::uint32_t r = NextUInt() % ((1u << 24) + 1u);
    return static_cast<float>(r) / static_cast<float>(1u << 24);
}

float RandomStream::Range(float min, float max) {
    return min + (max - min) * Value();
}

// Draws points in the enclosing cube until one lies in the sphere, so the number of values
// consumed varies from call to call.
glm::vec3 RandomStream::InsideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f) return p;
    }
}

glm::vec3 RandomStream::InsideUnitCircle() {
    for (;;) {
        glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), 0.f);
        if (p.x * p.x + p.y * p.y <= 1.f) return p;
    }
}

// Takes one draw per element in the incoming order and sorts by it; equal draws keep their
// incoming order, so the same state and input give the same result.
void RandomStream::SortByKeys(std::vector<std::uint32_t>& order) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> keyed;
    keyed.reserve(order.size());
    for (std::uint32_t i : order) keyed.emplace_back(NextUInt(), i);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = keyed[i].second;
}

// --- the run ------------------------------------------------------------------------------

RandomStream& Random::Shared() {
    static RandomStream shared;
    return shared;
}

void Random::InitState(std::uint64_t seed) {
    Shared() = RandomStream(seed);
    RunState& run = Run();
    run.seed = seed;
    run.runSeed = seed;
    run.runIndex = 0;
    // The id keeps counting instead of restarting, so it changes even when the same seed is set
    // again.
    ++run.runId;
}

void Random::BeginRun() {
    RunState& run = Run();
    ++run.runIndex;
    // Depends only on the base seed and the run's index, so the third run after a given InitState
    // gets the same keyed streams however many shared draws came before.
    run.runSeed = Mix(run.seed ^ Mix(run.runIndex * kGolden));
    ++run.runId;
}

std::uint64_t Random::Seed() {
    return Run().seed;
}

std::uint64_t Random::RunId() {
    return Run().runId;
}

RandomStream Random::Stream(std::string_view key) {
    return RandomStream::Derive(Run().runSeed, key);
}

std::uint32_t Random::NextUInt() {
    return Shared().NextUInt();
}
int Random::Range(int min, int maxExclusive) {
    return Shared().Range(min, maxExclusive);
}
float Random::Range(float min, float max) {
    return Shared().Range(min, max);
}
float Random::Value() {
    return Shared().Value();
}
glm::vec3 Random::InsideUnitSphere() {
    return Shared().InsideUnitSphere();
}
glm::vec3 Random::InsideUnitCircle() {
    return Shared().InsideUnitCircle();
}

}  // namespace engine
