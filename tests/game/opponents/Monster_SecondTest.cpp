/*
 * Follows the two kinds of chaser from patrol through the mission's order to attack, the touch
 * that kills, and the half second after it, when the checkpoint returns to the start and the chase
 * is called off. The log capture begins before the step being checked, since the second kind's
 * mark is counted from it. The other test brings about the touch on an immortal player, which
 * shows that the reset does not depend on a death.
 */
#include "game/opponents/Monster_Second.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/opponents/Monster_Third.h"
#include "tests/game/opponents/OpponentsFixture.h"

namespace {

using GameEnum::MonsterAttackType;
using zorv::test::OpponentsFixture;

class Monster_SecondTest : public OpponentsFixture {};

long Marks(const engine::LogCapture& log) {
    const std::vector<std::string> infos = log.Infos();
    return std::count(infos.begin(), infos.end(), "B");
}

TEST_F(Monster_SecondTest, PatrolsUntilSentThenKillsAndSendsTheRebirthBackToTheStart) {
    Monster_Second& second = MakeChaser<Monster_Second>({-10, 0, 10});
    Monster_Third& third = MakeChaser<Monster_Third>({10, 0, 10});
    Monster_Six& six = MakeHunter<Monster_Six>({-14, 0, -14}, MonsterAttackType::FollowTarget, 3.f, 0.5f);
    six.PositionBack = &Point("Post", {-14, 0, -14});
    StartLevel();
    // Moved after StartLevel, whose first frame puts the player on the start point. From here the
    // second chaser has 10 m to run, under two seconds at 6 m/s, and the third over 22 m, so the
    // second arrives first.
    player->transform().SetPosition({-10, 0, 0});
    mission->StartGame();

    RunSeconds(1.f);
    EXPECT_EQ(second.Target(), nullptr);
    EXPECT_FALSE(player->IsDeath) << "a patrolling chaser does not look for the player";

    engine::LogCapture log;
    mission->MonsterTriggerAttack();
    EXPECT_EQ(second.Target(), player->CharacterTransform());
    EXPECT_EQ(third.Target(), player->CharacterTransform());
    ASSERT_TRUE(RunUntil([&] { return player->IsDeath; }, 5.f));
    EXPECT_TRUE(second.IsAttacking());
    // the death left the checkpoint where the player fell
    EXPECT_NE(player->CurrentCheckPoint.Get(), startPoint);

    RunSeconds(0.5f + 2 * kFrame);
    EXPECT_EQ(player->CurrentCheckPoint.Get(), startPoint);
    EXPECT_EQ(Marks(log), 1);
    EXPECT_EQ(second.Target(), nullptr);
    EXPECT_EQ(third.Target(), nullptr) << "every chaser gives up";
    EXPECT_FALSE(second.IsAttacking());
    EXPECT_TRUE(six.IsBack()) << "and the dormant hunter walks back to its post";
}

// The checkpoint goes back to the start even when the player refuses to die.
TEST_F(Monster_SecondTest, TouchResetsTheCheckpointOfAnImmortalPlayer) {
    Monster_Third& third = MakeChaser<Monster_Third>({-10, 0, 10});
    StartLevel();
    player->IsImmortal = true;
    engine::Transform& elsewhere = Point("CheckPoint", {5, 0, 5});
    // A checkpoint other than the start, so that the reset can be told from nothing having
    // happened.
    player->SetCheckPoint(elsewhere);

    engine::LogCapture log;
    player->transform().SetPosition(third.transform().position());
    ASSERT_TRUE(RunUntil([&] { return third.IsAttacking(); }, 1.f));
    EXPECT_FALSE(player->IsDeath);
    RunSeconds(0.5f + 2 * kFrame);
    EXPECT_EQ(player->CurrentCheckPoint.Get(), startPoint);
    EXPECT_FALSE(third.IsAttacking());
    EXPECT_EQ(Marks(log), 0) << "only the second kind writes its mark";
}

}  // namespace
