/*
 * Checks the hunter that guards a post: it stays asleep when the game starts, wakes on
 * AllMonsterAttack, and on MonsterClearAttack walks back and remains there. Its sight radius tells
 * the phases apart: 50 when woken, 5 once cleared and 1 when dead. StartLevel has to come before
 * these orders, because it creates the mission that gives them.
 */
#include "game/opponents/Monster_Six.h"

#include "tests/game/opponents/OpponentsFixture.h"

namespace {

using GameEnum::MonsterAttackType;
using zorv::test::OpponentsFixture;

class Monster_SixTest : public OpponentsFixture {
protected:
    Monster_Six& MakeSentry(const glm::vec3& at) {
        Monster_Six& m = MakeHunter<Monster_Six>(at, MonsterAttackType::FollowTarget, 3.f, 0.5f);
        // The post is an object of its own, so it stays put when the sentry leaves the place where
        // both began.
        m.PositionBack = &Point("Post", at);
        return m;
    }
    engine::Animator& Anim(Monster_Six& m) { return *m.gameObject().GetComponent<engine::Animator>(); }
};

TEST_F(Monster_SixTest, SleepsThroughTheStartWakesInTheAreaAndWalksBackWhenCleared) {
    Monster_Six& six = MakeSentry({-6, 0, 6});
    StartLevel();
    player->transform().SetPosition({-6, 0, 8});  // in sight of its post
    EXPECT_TRUE(Anim(six).GetTrigger("Sit"));

    mission->StartGame();
    RunSeconds(2.f);
    EXPECT_FALSE(six.IsStartFind()) << "the start does not wake it";
    EXPECT_EQ(six.Target(), nullptr);

    mission->AllMonsterAttack();
    EXPECT_EQ(six.Radius, 50.f);
    ASSERT_TRUE(RunUntil([&] { return six.Target() != nullptr; }, 2.f));
    // the chase leads away from the post; then the father's area is left
    player->transform().SetPosition({10, 0, -10});
    // Two seconds at 6 m/s are at most 12 m, and the player's new place is about 22.6 m from the
    // post, so the sentry gets well away without catching the player.
    RunSeconds(2.f);
    ASSERT_GT(Flat(six.transform().position(), six.PositionBack->position()), 1.f);

    mission->MonsterClearAttack();
    EXPECT_EQ(six.Radius, 5.f);
    EXPECT_FALSE(six.IsStartFind());
    EXPECT_TRUE(six.IsBack());
    auto* agent = six.gameObject().GetComponent<engine::NavMeshAgent>();
    EXPECT_EQ(agent->speed, six.SpeedWalk);
    ASSERT_TRUE(RunUntil([&] { return Flat(six.transform().position(), six.PositionBack->position()) <= 1.f; }, 15.f));
    engine.Tick(kFrame);
    EXPECT_EQ(Anim(six).GetCurrentStateName(), "Idle");
    EXPECT_TRUE(six.IsBack()) << "it stays at its post until woken again";
    EXPECT_FALSE(player->IsDeath);
}

TEST_F(Monster_SixTest, DiesWhereItStands) {
    Monster_Six& six = MakeSentry({-6, 0, 6});
    StartLevel();
    mission->AllMonsterAttack();
    RunSeconds(0.5f);
    six.Die();
    EXPECT_TRUE(Anim(six).GetTrigger("Die"));
    EXPECT_EQ(six.Radius, 1.f);
    EXPECT_FALSE(six.IsStartFind());
    EXPECT_FALSE(six.IsBack());
    EXPECT_EQ(six.gameObject().GetComponent<engine::NavMeshAgent>()->speed, 0.f);
}

}  // namespace
