/*
 * Fixes the behaviour of the random numbers on two levels. RandomStream is a plain value made from
 * a seed, or from a seed and a text key through Derive, and the tests pin its words, its ranges
 * and how far related keys lie apart. Random holds the program-wide state: InitState sets the
 * seed, BeginRun moves on to the next play and Stream hands out the stream for a key. As that
 * state is shared, the tests that use it call InitState first.
 */
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/Random.h"

namespace {

using engine::Random;
using engine::RandomStream;

// Takes the stream by value, so drawing moves a copy and the caller's stream stays at its start.
// That is what lets const streams be passed in and compared later.
std::vector<std::uint32_t> Words(RandomStream stream, int n = 16) {
    std::vector<std::uint32_t> words;
    for (int i = 0; i < n; ++i) words.push_back(stream.NextUInt());
    return words;
}

// Pinned from an independent implementation of the generator and the key hash: a stream must
// not change with the compiler, the standard library or the machine.
TEST(RandomStreamTest, SequencesArePinnedAcrossBuilds) {
    struct Case {
        const char* name;
        RandomStream stream;
        std::vector<std::uint32_t> first;
    };
    const Case cases[] = {
        {"default seed", RandomStream(), {0xc4ca4d58u, 0x4550178cu, 0x96dbbf6du}},
        {"seed 7", RandomStream(7), {0x6b5a8e41u, 0x5ca521a4u, 0xb262844au}},
        {"a bot's key", RandomStream::Derive(7, "Level_0_0/Bots/Bot_3:BotAI"), {0x870e9226u, 0xb877c991u, 0x95ea6ceeu}},
        {"the empty key", RandomStream::Derive(0, ""), {0x2ea07a98u, 0xff8afefcu, 0xf88faea5u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Words(c.stream, 3), c.first);
    }
}

TEST(RandomStreamTest, ASeedAndKeyRepeatAndAnyOtherPairGivesAnotherStream) {
    EXPECT_EQ(Words(RandomStream::Derive(42, "Level_0_1/Bots/Bot_1:BotAI")),
              Words(RandomStream::Derive(42, "Level_0_1/Bots/Bot_1:BotAI")));

    // near neighbours of one key and one seed: a prefix, one more character, a change past the
    // first eight bytes, another purpose, another seed, bytes that are zero
    const std::vector<RandomStream> streams = {
        RandomStream::Derive(42, "Level_0_1/Bots/Bot_1:BotAI"),
        RandomStream::Derive(42, "Level_0_1/Bots/Bot_10:BotAI"),
        RandomStream::Derive(42, "Level_0_1/Bots/Bot_1:BotA"),
        RandomStream::Derive(42, "Level_0_2/Bots/Bot_1:BotAI"),
        RandomStream::Derive(42, "Level_0_1/Bots/Bot_1:BotBody"),
        RandomStream::Derive(43, "Level_0_1/Bots/Bot_1:BotAI"),
        RandomStream::Derive(42, ""),
        RandomStream::Derive(42, std::string(1, '\0')),
        RandomStream::Derive(42, std::string(8, '\0')),
        RandomStream(42),
    };
    // A set drops duplicates, so its size equals the number of streams only if no two agree. The
    // first words get a set of their own, because whole sequences could differ while still opening
    // with the same number.
    std::set<std::vector<std::uint32_t>> distinct;
    std::set<std::uint32_t> firstWords;
    for (const RandomStream& s : streams) {
        const std::vector<std::uint32_t> words = Words(s);
        distinct.insert(words);
        firstWords.insert(words.front());
    }
    EXPECT_EQ(distinct.size(), streams.size());
    EXPECT_EQ(firstWords.size(), streams.size()) << "related keys start alike";
}

TEST(RandomStreamTest, DrawsStayInTheirRangesAndReachBothEnds) {
    RandomStream random(1);
    std::set<int> ints;
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 4000; ++i) {
        // The whole-number range leaves its upper end out (-2 to 2 here), while the float range
        // below may return its upper end.
        const int n = random.Range(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 3);
        ints.insert(n);
        const float f = random.Range(2.f, 4.f);
        ASSERT_GE(f, 2.f);
        ASSERT_LE(f, 4.f);
        const float v = random.Value();
        // About four of the 4000 draws are expected in each band of 0.001. The seed is fixed, so
        // the outcome is the same on every run.
        sawMin |= v < 0.001f;
        sawMax |= v > 0.999f;
        ASSERT_LE(glm::length(random.InsideUnitSphere()), 1.f + 1e-6f);
        const glm::vec3 c = random.InsideUnitCircle();
        ASSERT_EQ(c.z, 0.f);
        ASSERT_LE(glm::length(c), 1.f + 1e-6f);
    }
    EXPECT_EQ(ints, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(random.Range(5, 5), 5) << "an empty range gives its start";
    // A reversed range counts as empty too.
    EXPECT_EQ(random.Range(5, -3), 5);
    // The width of this range, 2^32 - 1, does not fit a signed 32-bit int, so computing it as an
    // int would overflow.
    const int wide = random.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);

    std::vector<int> items = {0, 1, 2, 3, 4, 5, 6, 7};
    // Sorting the shuffled items must give back 0 to 7, which shows that none was lost or doubled;
    // the order itself is not checked.
    random.ShuffleByKeys(items);
    std::vector<int> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(RandomTest, ARunsStreamsDependOnItsSeedAndKeyOnlyNotOnSharedDraws) {
    Random::InitState(9);
    const RandomStream first = Random::Stream("Level_0_0/Monsters/Hunter:Monster");
    EXPECT_EQ(first, RandomStream::Derive(9, "Level_0_0/Monsters/Hunter:Monster"));
    for (int i = 0; i < 100; ++i) Random::NextUInt();
    EXPECT_EQ(Random::Stream("Level_0_0/Monsters/Hunter:Monster"), first) << "the shared stream moved it";

    // the shared stream is what it always was: InitState(seed) replays RandomStream(seed)
    Random::InitState(9);
    // The elements of a braced list are evaluated from left to right, so the four shared draws are
    // compared in the order they were made.
    EXPECT_EQ(Words(RandomStream(9), 4), (std::vector<std::uint32_t>{Random::NextUInt(), Random::NextUInt(),
                                                                     Random::NextUInt(), Random::NextUInt()}));
}

TEST(RandomTest, EveryPlayGetsNewStreamsAndASeedReplaysThePlays) {
    // Sets the seed, starts three plays and keeps the stream that the same key gets in each.
    const auto plays = [](std::uint64_t seed) {
        Random::InitState(seed);
        std::vector<RandomStream> streams;
        for (int play = 0; play < 3; ++play) {
            Random::BeginRun();
            streams.push_back(Random::Stream("Level_0_0/Bots/Bot_0:BotAI"));
        }
        return streams;
    };
    const std::vector<RandomStream> a = plays(5);
    EXPECT_NE(a[0], a[1]);
    EXPECT_NE(a[1], a[2]);
    // Even the first play differs from the plain seed and key, since BeginRun has already been
    // called once.
    EXPECT_NE(a[0], RandomStream::Derive(5, "Level_0_0/Bots/Bot_0:BotAI"));
    EXPECT_EQ(plays(5), a);
    EXPECT_NE(plays(6)[0], a[0]);

    // a kept stream can tell that the run changed
    const std::uint64_t before = Random::RunId();
    Random::BeginRun();
    EXPECT_GT(Random::RunId(), before);
    const std::uint64_t begun = Random::RunId();
    // Setting the seed raises the id instead of resetting it, so going back to a seed used before
    // still counts as a change.
    Random::InitState(5);
    EXPECT_GT(Random::RunId(), begun);
}

}  // namespace
