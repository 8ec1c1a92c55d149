/*
 * Sets hunters on a bot or on the player in the headless level and checks whom they lock on, whom
 * they strike and when they let go. The cases share one order: bots are made, StartLevel runs the
 * mission's first frame, the player is moved if needed, then hunters are created and told to
 * StartFind. Locking on is a matter of chance in each frame, so the choice tests watch a whole
 * ring of hunters. The last two tests give a single hunter an agent and time its rest and its
 * lock.
 */
#include "game/opponents/Monster_First.h"

#include <cmath>

#include "tests/game/opponents/OpponentsFixture.h"

namespace {

using GameEnum::BodyType;
using GameEnum::MonsterAttackType;
using zorv::test::OpponentsFixture;

class Monster_FirstTest : public OpponentsFixture {
protected:
    // `count` hunters standing on a ring of radius 5 around the origin, hunting.
    std::vector<Monster_First*> Ring(int count, MonsterAttackType type, float radiusAttack = 0.1f) {
        std::vector<Monster_First*> hunters;
        for (int i = 0; i < count; ++i) {
            // Spreads the hunters evenly: with a count of 40, i = 10 is a quarter turn and gives
            // the place (0, 0, 5). Radius 5 lies inside the sight of 8, while the default attack
            // radius of 0.1 and the missing agent keep the ring from striking or walking.
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
            Monster_First& m = MakeHunter<Monster_First>(glm::vec3(5 * std::cos(a), 0, 5 * std::sin(a)), type, 8.f,
                                                         radiusAttack, false);
            m.StartFind();
            hunters.push_back(&m);
        }
        return hunters;
    }

    // The player, moved onto the origin after the mission placed it.
    void PlayerAtOrigin() { player->transform().SetPosition({0, 0, 0}); }
};

TEST_F(Monster_FirstTest, AboutOneHunterInFiveLocksOnPerFrame) {
    Bot bot = MakeBot({0, 0, 0}, false);
    // StartLevel leaves the player at (14, 0, -14), nearly 15 m from the nearest hunter and so
    // beyond their sight of 8. The bot is the one possible target.
    StartLevel();
    const std::vector<Monster_First*> hunters = Ring(400, MonsterAttackType::FollowTarget);
    // A single frame gives each hunter one draw. A second frame would let those that missed try
    // again and push the count past the upper bound.
    engine.Tick(kFrame);
    int locked = 0;
    for (const Monster_First* m : hunters) {
        if (!m->Target()) continue;
        EXPECT_EQ(m->Target(), &bot.go->transform());
        ++locked;
    }
    // 19 chances in 100: 76 expected, three standard deviations either way
    EXPECT_GE(locked, 52);
    // The deviation is the square root of 400 × 0.19 × 0.81, about 7.8; three of them are 23.5,
    // which puts the bounds near 52 and 100.
    EXPECT_LE(locked, 100);
}

struct PreyCase {
    const char* name;
    bool bot;
    bool disguised;
    bool shielded;
    bool chosen;
};

class HunterChoiceTest : public Monster_FirstTest, public ::testing::WithParamInterface<PreyCase> {};

// Who may be chosen as a new target: bots and the player in body form, never one in the box,
// never the player behind the rebirth shield.
TEST_P(HunterChoiceTest, LocksOnlyOnVisiblePrey) {
    const PreyCase c = GetParam();
    Bot bot;
    if (c.bot) bot = MakeBot({0, 0, 0}, false);
    StartLevel();
    if (c.bot) {
        bot.body->IsChangeBody = c.disguised;
    } else {
        PlayerAtOrigin();
        if (c.disguised) playerBody->ChangeBody(BodyType::CardBoard);
        playerShield->SetActive(c.shielded);
    }
    const std::vector<Monster_First*> hunters = Ring(40, MonsterAttackType::FollowTarget);
    int locked = 0;
    // The predicate returns false throughout, so the full 61 frames run and the lambda merely
    // samples each one. The sum counts a hunter again for each frame it holds a target, so it is
    // only compared with zero. With 19 chances in 100, the odds that 40 hunters all miss in one
    // frame are 0.81^40, about 0.0002.
    RunUntil(
        [&] {
            for (const Monster_First* m : hunters) locked += m->Target() ? 1 : 0;
            return false;
        },
        1.f);
    EXPECT_EQ(locked > 0, c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Prey, HunterChoiceTest,
                         ::testing::Values(PreyCase{"BotInBody", true, false, false, true},
                                           PreyCase{"BotInBox", true, true, false, false},
                                           PreyCase{"PlayerInBody", false, false, false, true},
                                           PreyCase{"PlayerInBox", false, true, false, false},
                                           PreyCase{"PlayerShielded", false, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Attack and kill are separate expectations, because a strike at the shielded player does happen
// and still leaves it alive.
struct ReachCase {
    const char* name;
    MonsterAttackType type;
    bool bot;
    bool shielded;
    bool killed;
    bool attacks;
};

class HunterReachTest : public Monster_FirstTest, public ::testing::WithParamInterface<ReachCase> {};

// Disguised prey standing inside the attack sphere: a follower without a target leaves it be,
// a patroller attacks whatever comes in reach, though the shielded player survives.
TEST_P(HunterReachTest, AttackSphere) {
    const ReachCase c = GetParam();
    Bot bot;
    if (c.bot) bot = MakeBot({0, 0, 0}, false);
    StartLevel();
    if (c.bot) {
        bot.body->IsChangeBody = true;
    } else {
        PlayerAtOrigin();
        playerBody->ChangeBody(BodyType::CardBoard);
        playerShield->SetActive(c.shielded);
    }
    // At 1.5 m the prey is inside both radii of 3 from the first frame, and without an agent the
    // hunter cannot wander out of reach.
    Monster_First& hunter = MakeHunter<Monster_First>({1.5f, 0, 0}, c.type, 3.f, 3.f, false);
    hunter.StartFind();
    bool attacked = false;
    RunUntil(
        [&] {
            attacked |= hunter.IsAttacking();
            return false;
        },
        2.f);
    EXPECT_EQ(attacked, c.attacks);
    EXPECT_EQ(c.bot ? bot.ai->IsDeath() : player->IsDeath, c.killed);
}

INSTANTIATE_TEST_SUITE_P(
    Reach, HunterReachTest,
    ::testing::Values(ReachCase{"FollowerWithoutTarget", MonsterAttackType::FollowTarget, false, false, false, false},
                      ReachCase{"PatrolDisguisedPlayer", MonsterAttackType::Patrol, false, false, true, true},
                      ReachCase{"PatrolShieldedPlayer", MonsterAttackType::Patrol, false, true, false, true},
                      ReachCase{"PatrolDisguisedBot", MonsterAttackType::Patrol, true, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Monster_FirstTest, ChasesAndKillsABotThenRestsFourSeconds) {
    Bot bot = MakeBot({0, 0, 0}, false);
    StartLevel();
    const std::string name = bot.ai->MyName;
    int deaths = 0;
    bot.ai->DeathCallback.Add([&] { ++deaths; });
    Monster_First& hunter = MakeHunter<Monster_First>({6, 0, 0}, MonsterAttackType::FollowTarget, 8.f, 1.f);
    hunter.StartFind();

    ASSERT_TRUE(RunUntil([&] { return hunter.Target() != nullptr; }, 2.f));
    ASSERT_TRUE(RunUntil([&] { return hunter.IsAttacking(); }, 5.f));
    const float attackAt = Now();
    EXPECT_TRUE(bot.ai->IsDeath());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(wasFoundText->text, "<color=yellow>" + name + "</color> WAS FOUND");
    EXPECT_EQ(playerCount->CurrentPlayer, 1);
    auto* agent = hunter.gameObject().GetComponent<engine::NavMeshAgent>();
    EXPECT_EQ(agent->speed, 0.f);

    ASSERT_TRUE(RunUntil([&] { return !hunter.IsAttacking(); }, 5.f));
    EXPECT_NEAR(Now() - attackAt, 4.f, 2 * kFrame);
    EXPECT_EQ(hunter.Target(), nullptr);
    engine.Tick(kFrame);
    EXPECT_EQ(agent->speed, hunter.SpeedWalk) << "back on patrol";
    EXPECT_EQ(deaths, 1) << "the dead bot's collider is off: it is not found again";
}

TEST_F(Monster_FirstTest, LockEndsFiveToEightSecondsLaterWhileTheTargetIsStillInSight) {
    Bot bot = MakeBot({0, 0, 0}, false);
    StartLevel();
    Monster_First& hunter = MakeHunter<Monster_First>({7, 0, 0}, MonsterAttackType::FollowTarget, 10.f, 0.1f);
    // Slowed so that the timer ends the lock and not a kill: at 0.5 m/s eight seconds cover 4 m,
    // so a chase begun at 7 m still has 3 m to go, far outside the attack radius of 0.1.
    hunter.SpeedRun = 0.5f;
    hunter.StartFind();
    auto* agent = hunter.gameObject().GetComponent<engine::NavMeshAgent>();

    ASSERT_TRUE(RunUntil([&] { return hunter.Target() != nullptr; }, 2.f));
    const float lockedAt = Now();
    EXPECT_EQ(agent->speed, hunter.SpeedRun);
    ASSERT_TRUE(RunUntil([&] { return hunter.Target() == nullptr; }, 10.f));
    EXPECT_GE(Now() - lockedAt, 5.f - kFrame);
    EXPECT_LE(Now() - lockedAt, 8.f + 2 * kFrame);
    EXPECT_FALSE(bot.ai->IsDeath());

    bot.body->IsChangeBody = true;  // keeps it from locking again at once
    engine.Tick(kFrame);
    EXPECT_EQ(agent->speed, hunter.SpeedWalk);
}

}  // namespace
