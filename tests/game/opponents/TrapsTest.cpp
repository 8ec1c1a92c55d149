/*
 * Puts three kinds of trap in the path of the fixture's player and of a bot. The parameterised
 * test builds the trap, starts the level, then moves the player in, out and in again, comparing
 * the death flag, the trap's active state and the explosions taken from the pool. The bot test
 * repeats the entry with a bomb and expects no reaction.
 */
#include "game/opponents/Saw.h"
#include "game/opponents/Trap_Bomb.h"
#include "game/opponents/Trap_Death.h"
#include "tests/game/opponents/OpponentsFixture.h"

namespace {

using zorv::test::OpponentsFixture;

enum class TrapKind { Bomb, Death, Saw };

struct TrapCase {
    const char* name;
    TrapKind kind;
    int explosions;    // after two entries
    bool staysActive;  // after the first entry
};

class TrapsTest : public OpponentsFixture, public ::testing::WithParamInterface<TrapCase> {
protected:
    // The trigger spans 2 units each way and is raised by 1, so for a trap at (5, 0, 5) it covers
    // 4 to 6 in x and z and 0 to 2 in y.
    engine::GameObject& MakeTrap(TrapKind kind, const glm::vec3& at) {
        engine::GameObject& go = engine::GameObject::Create("Trap");
        go.transform().SetPosition(at);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {2, 2, 2};
        box.center = {0, 1, 0};
        switch (kind) {
            case TrapKind::Bomb:
                go.AddComponent<Trap_Bomb>();
                break;
            case TrapKind::Death:
                go.AddComponent<Trap_Death>();
                break;
            case TrapKind::Saw:
                go.AddComponent<Saw>();
                break;
        }
        return go;
    }
};

// The player walks into the trap, out, and in again. A player in the box dies all the same:
// traps look at nothing but the tag.
TEST_P(TrapsTest, KillsThePlayerOnEntry) {
    const TrapCase c = GetParam();
    engine::GameObject& trap = MakeTrap(c.kind, {5, 0, 5});
    StartLevel();
    playerBody->ChangeBody(GameEnum::BodyType::CardBoard);
    const auto explosions = [&] { return pool->SpawnedCount(PoolConstants::BombExplosion); };

    player->transform().SetPosition({5, 0, 5});
    RunSeconds(0.1f);
    EXPECT_TRUE(player->IsDeath);
    // The table holds the total after two entries, so the first entry expects at most one: 2 and 1
    // both give 1, and 0 gives 0.
    EXPECT_EQ(explosions(), c.explosions > 0 ? 1 : 0);
    EXPECT_EQ(trap.activeSelf(), c.staysActive);

    // The player has to leave the box, or the second placement would not count as a new entry.
    player->transform().SetPosition({-5, 0, -5});
    RunSeconds(0.1f);
    player->transform().SetPosition({5, 0, 5});
    RunSeconds(0.1f);
    // Both entries fall within 0.3 s, well inside the explosions' 2 s life, so the count of live
    // explosions still equals the total.
    EXPECT_EQ(explosions(), c.explosions);

    RunSeconds(2.f);
    EXPECT_EQ(explosions(), 0) << "explosions go back to their pool after 2 s";
}

INSTANTIATE_TEST_SUITE_P(Traps, TrapsTest,
                         ::testing::Values(TrapCase{"BombGoesOffOnce", TrapKind::Bomb, 1, false},
                                           TrapCase{"DeathTrapExplodesEachTime", TrapKind::Death, 2, true},
                                           TrapCase{"SawJustKills", TrapKind::Saw, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class TrapsBotTest : public OpponentsFixture {};

TEST_F(TrapsBotTest, TrapsIgnoreBots) {
    Bot bot = MakeBot({-5, 0, -5});
    engine::GameObject& go = engine::GameObject::Create("Trap");
    go.transform().SetPosition({5, 0, 5});
    go.AddComponent<engine::BoxCollider>().isTrigger = true;
    go.AddComponent<Trap_Bomb>();
    StartLevel();
    bot.go->transform().SetPosition({5, 0, 5});
    RunSeconds(0.1f);
    // A bomb that goes off turns itself off, as the table above expects, so an active trap shows
    // that the bot did not set it off.
    EXPECT_TRUE(go.activeSelf());
    EXPECT_FALSE(bot.ai->IsDeath());
    EXPECT_FALSE(player->IsDeath);
}

}  // namespace
