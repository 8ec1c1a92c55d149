/*
 * Checks random streams keyed by where an object sits in the scene and what the stream is for. Key
 * builds the text from the path of names and the purpose, and Of gives the stream that belongs to
 * it under the current run's seed. So draws by one object do not shift another's, and a new run
 * replaces streams already held.
 */
#include "game/foundation/OwnRandom.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

using Pellan::OwnRandom;

engine::GameObject& Child(engine::GameObject& parent, const char* name) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.transform().SetParent(&parent.transform(), false);
    return go;
}

class OwnRandomTest : public ::testing::Test {
protected:
    // A fixed seed, repeated near the end of the stream test, where the expected stream is derived
    // from it directly.
    void SetUp() override { engine::Random::InitState(11); }
    engine::Engine engine;
};

TEST_F(OwnRandomTest, TheKeyIsThePlaceInTheSceneWhateverTheOrderOfCreation) {
    engine::GameObject& level = engine::GameObject::Create("Level_0_0");
    engine::GameObject& bots = Child(level, "Bots");
    // made in another order than they are listed: the names decide, not the order
    engine::GameObject& second = Child(bots, "Bot_1");
    engine::GameObject& first = Child(bots, "Bot_0");
    EXPECT_EQ(OwnRandom::Key(first, "BotAI"), "Level_0_0/Bots/Bot_0:BotAI");
    EXPECT_EQ(OwnRandom::Key(second, "BotAI"), "Level_0_0/Bots/Bot_1:BotAI");
    EXPECT_EQ(OwnRandom::Key(level, "ItemSpawn"), "Level_0_0:ItemSpawn");

    // copies of one template under one parent are told apart by their place among themselves
    engine::GameObject& items = Child(level, "Items");
    engine::GameObject& a = Child(items, "Item(Clone)");
    Child(items, "Other");
    // Other stands between the two copies but is not counted: this is the second Item(Clone), so
    // its suffix is #1 although it is the third child.
    engine::GameObject& b = Child(items, "Item(Clone)");
    EXPECT_EQ(OwnRandom::Key(a, "Look"), "Level_0_0/Items/Item(Clone):Look");
    EXPECT_EQ(OwnRandom::Key(b, "Look"), "Level_0_0/Items/Item(Clone)#1:Look");
    // Roots are numbered the same way, and this one is the second Level_0_0.
    engine::GameObject& loose = engine::GameObject::Create("Level_0_0");
    EXPECT_EQ(OwnRandom::Key(loose, "ItemSpawn"), "Level_0_0#1:ItemSpawn");
}

TEST_F(OwnRandomTest, EachPieceAndPurposeHasItsOwnStreamRetakenWhenTheRunChanges) {
    engine::GameObject& level = engine::GameObject::Create("Level");
    engine::GameObject& a = Child(level, "A");
    engine::GameObject& b = Child(level, "B");
    OwnRandom aMove{"Move"}, aLook{"Look"}, bMove{"Move"};

    EXPECT_EQ(aMove.Of(a), engine::Random::Stream("Level/A:Move"));
    // Draws from a copy, so B's own stream stays at its start and must give the same number after
    // the other draws.
    const std::uint32_t bFirst = engine::RandomStream(bMove.Of(b)).NextUInt();
    for (int i = 0; i < 50; ++i) aMove.Of(a).NextUInt();
    aLook.Of(a).NextUInt();
    engine::Random::NextUInt();
    EXPECT_EQ(bMove.Of(b).NextUInt(), bFirst) << "another piece's draws moved B's stream";
    EXPECT_NE(aLook.Of(a), aMove.Of(a));

    // a stream kept across a new run is not the old run's any more
    engine::Random::BeginRun();
    // aMove had drawn 50 numbers; equality with a fresh stream shows that Of took a new one at its
    // start.
    EXPECT_EQ(aMove.Of(a), engine::Random::Stream("Level/A:Move"));
    engine::Random::InitState(11);
    EXPECT_EQ(aMove.Of(a), engine::RandomStream::Derive(11, "Level/A:Move"));
}

}  // namespace
