/*
 * Drives the family members that run at the player: one sent by Follow, one that patrols a path
 * and chases on sight, and one that turns on the spot while it sees nothing. MakeFamily returns
 * each body inactive, so that a test can attach sight, path, sweep and listeners and activate it
 * once everything is wired. No mission is created here, so the player stands where PlayerAt puts
 * it. EnemyPathTest does the wiring for its patroller in SetUp and leaves it already walking.
 */
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/nav/WaypointMover.h"
#include "engine/physics/SightDetector.h"
#include "game/opponents/Enemy.h"
#include "game/opponents/EnemyPath.h"
#include "game/opponents/EnemyRotate.h"
#include "tests/game/opponents/OpponentsFixture.h"

namespace {

using GameEnum::BodyType;
using zorv::test::OpponentsFixture;

// Distance at which a chasing member strikes. A run of 5 m/s covers about 0.08 m in a frame, so a
// strike noticed right after its frame lies close to this value.
constexpr float kAreaAttack = 1.5f;
constexpr float kRun = 5.f;

class PathEnemiesTest : public OpponentsFixture {
protected:
    // A family member's body: an agent, the family's animation states, the anger effect.
    template <typename E>
    E& MakeFamily(const char* name, const glm::vec3& at, float yaw = 0.f) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.SetActive(false);
        go.transform().SetPosition(at);
        go.transform().SetRotation(engine::Transform::Euler({0.f, yaw, 0.f}));
        auto& agent = MonsterAgent(go);
        agent.speed = 0.f;
        auto& anim = go.AddComponent<engine::Animator>();
        for (const char* state : {"Idle", "Walk", "Run", "Angry", "Attack", "Cry", "Sit"})
            anim.states.push_back({state, 1.f, true, 1.f});
        E& member = go.AddComponent<E>();
        member.Type = GameEnum::FamilyAnimType::Sit;
        member.Anim = &anim;
        member.AreaAttack = kAreaAttack;
        member.Speed = kRun;
        // Takes in the player's layer alone, unlike the hunters' mask, which has the bots in it
        // too.
        member.Mask = 1 << zorv::test::kPlayerLayer;
        member.AngryEffect = &Child(go, "AngryEffect", false);
        return member;
    }

    // Its view cone on a child at head height, looking for the player's layer: 60 degrees, 7.5 m.
    static engine::SightDetector& GiveSight(EnemyPath& member) {
        // The eye is a child object, so switching it off blinds the member without deactivating
        // the member itself, as happens on a strike.
        engine::GameObject& eye = Child(member.gameObject(), "Sight");
        eye.transform().SetLocalPosition({0.f, 1.5f, 0.f});
        auto& sight = eye.AddComponent<engine::SightDetector>();
        sight.layerMask = 1 << zorv::test::kPlayerLayer;
        sight.updateRate = 0.f;  // every frame
        member.Sight = &sight;
        return sight;
    }

    // A patrol between two points, walked at 2 m/s, back and forth.
    engine::WaypointMover& GivePath(EnemyPath& member, const glm::vec3& a, const glm::vec3& b) {
        auto& mover = member.gameObject().AddComponent<engine::WaypointMover>();
        mover.waypoints = {engine::Ref<engine::Transform>(&Point("WaypointA", a)),
                           engine::Ref<engine::Transform>(&Point("WaypointB", b))};
        mover.speed = 2.f;
        mover.loopType = engine::WaypointLoop::PingPong;
        member.NavMove = &mover;
        return mover;
    }

    void PlayerAt(const glm::vec3& at) { player->transform().SetPosition(at); }
    bool Playing(const RagdollBase& member, const char* state) const { return member.Anim->IsInState(state); }
};

// --- Enemy ----------------------------------------------------------------------------------

TEST_F(PathEnemiesTest, AnEnemyIsAngryForTwoSecondsThenRunsAndItsStrikeKillsWithADelay) {
    Enemy& dad = MakeFamily<Enemy>("Dad", {0, 0, 0});
    dad.gameObject().SetActive(true);
    PlayerAt({10, 0, 0});
    RunSeconds(0.1f);
    EXPECT_TRUE(Playing(dad, "Sit"));

    dad.Follow();
    EXPECT_TRUE(dad.AngryEffect->activeSelf());
    EXPECT_TRUE(Playing(dad, "Angry"));
    // 1.9 s and then 0.2 s more bracket the two seconds of anger: still in place at 1.9, running
    // at 2.1.
    RunSeconds(1.9f);
    EXPECT_LT(Flat(dad.transform().position(), {0, 0, 0}), 0.05f) << "no step while angry";
    RunSeconds(0.2f);
    EXPECT_TRUE(dad.IsFollow());
    EXPECT_TRUE(Playing(dad, "Run"));

    // Closing from 10 m to 1.5 m takes 8.5 / 5 = 1.7 s, so 4 s leave ample room.
    ASSERT_TRUE(RunUntil([&] { return dad.IsAttack(); }, 4.f));
    EXPECT_LT(Flat(dad.transform().position(), player->transform().position()), kAreaAttack + 0.5f);
    EXPECT_TRUE(Playing(dad, "Attack"));
    EXPECT_FALSE(dad.AngryEffect->activeSelf());
    EXPECT_FALSE(player->IsDeath) << "the strike only starts the death";
    RunSeconds(P_Controller::BeforeDeathDelay + 0.1f);
    EXPECT_TRUE(player->IsDeath);
}

TEST_F(PathEnemiesTest, TheRebornShieldKeepsTheStrikeOffButNotTheChase) {
    Enemy& dad = MakeFamily<Enemy>("Dad", {0, 0, 0});
    dad.gameObject().SetActive(true);
    PlayerAt({6, 0, 0});
    playerShield->SetActive(true);
    dad.Follow();
    // Two seconds of anger and 0.9 s for 4.5 m at 5 m/s fit into 4 s, so by now the member has
    // arrived and it is the shield that holds the strike back.
    RunSeconds(4.f);
    EXPECT_TRUE(dad.IsFollow());
    EXPECT_LT(Flat(dad.transform().position(), player->transform().position()), kAreaAttack);
    EXPECT_FALSE(dad.IsAttack());

    playerShield->SetActive(false);
    RunSeconds(0.1f);
    EXPECT_TRUE(dad.IsAttack());
}

TEST_F(PathEnemiesTest, AnEnemyEndedNeverMovesAgain) {
    Enemy& dad = MakeFamily<Enemy>("Dad", {0, 0, 0});
    dad.gameObject().SetActive(true);
    PlayerAt({8, 0, 0});
    dad.Follow();
    RunSeconds(1.f);
    dad.EndGame();
    // Longer than the two seconds of anger, as is the wait after the second Follow, so a run begun
    // by either order would show in the distance below.
    RunSeconds(3.f);
    dad.Follow();
    RunSeconds(3.f);
    EXPECT_LT(Flat(dad.transform().position(), {0, 0, 0}), 0.05f);
    EXPECT_FALSE(dad.IsFollow());
}

// --- EnemyPath ------------------------------------------------------------------------------

// Looking along +z from the middle of its path; the player is put in front of it or out of sight.
class EnemyPathTest : public PathEnemiesTest {
protected:
    EnemyPath* mum = nullptr;
    engine::WaypointMover* path = nullptr;
    // Calls of OnDetect, sorted by their argument in the listener that SetUp adds: true raises
    // detected, false raises lost.
    int detected = 0, lost = 0;

    void SetUp() override {
        PathEnemiesTest::SetUp();
        mum = &MakeFamily<EnemyPath>("Mum", {0, 0, 0});
        GiveSight(*mum);
        path = &GivePath(*mum, {-6, 0, 0}, {6, 0, 0});
        mum->OnDetect.Add([this](bool on) { ++(on ? detected : lost); });
        // About 21 m from the middle of the path, far beyond the sight of 7.5 m, so the half
        // second that follows is plain patrol.
        PlayerAt({15, 0, 15});
        mum->gameObject().SetActive(true);
        RunSeconds(0.5f);
    }

    // Right in front of its eyes, wherever it walks and looks now.
    void PlayerInView() {
        // Three metres lie within the sight of 7.5 and outside the strike distance of 1.5. In the
        // six frames that follow, a chase closes at most half a metre, so it has not yet become a
        // strike on return.
        PlayerAt(mum->transform().position() + mum->transform().forward() * 3.f);
        RunSeconds(0.1f);
    }
};

TEST_F(EnemyPathTest, PatrolsUntilItSeesThePlayerThenChases) {
    EXPECT_TRUE(path->IsPlaying());
    EXPECT_TRUE(Playing(*mum, "Walk"));
    EXPECT_FALSE(mum->IsFollow());

    PlayerInView();
    EXPECT_TRUE(mum->IsFollow());
    EXPECT_FALSE(path->IsPlaying());
    EXPECT_TRUE(Playing(*mum, "Run"));
    EXPECT_EQ(detected, 1);
    ASSERT_TRUE(RunUntil([&] { return mum->IsAttack(); }, 3.f));
    EXPECT_FALSE(mum->Sight->gameObject().activeSelf()) << "a strike closes its eyes";
}

TEST_F(EnemyPathTest, TheCardboardBoxInFullViewGivesThePlayerUpOnceAndBodyFormRestartsTheChase) {
    PlayerInView();
    ASSERT_TRUE(mum->IsFollow());
    // Read during the chase, while the path is stopped. A later value of -direction then means
    // that the patrol turned round, and a second turn would bring the old sign back.
    const int direction = path->Direction();

    playerBody->ChangeBody(BodyType::CardBoard);
    RunSeconds(0.1f);
    EXPECT_FALSE(mum->IsFollow());
    EXPECT_TRUE(mum->IsResume());
    EXPECT_TRUE(path->IsPlaying()) << "back on its path";
    EXPECT_EQ(path->Direction(), -direction) << "walked the other way";
    EXPECT_TRUE(Playing(*mum, "Walk"));
    // Turned back once: the path keeps its way however long the box stands in view.
    RunSeconds(1.f);
    EXPECT_EQ(path->Direction(), -direction);

    playerBody->ChangeBody(BodyType::Body);
    // The walk of about a second has taken the patroller elsewhere, so the player is placed anew
    // from its present position and facing.
    PlayerInView();
    EXPECT_TRUE(mum->IsFollow());
    EXPECT_FALSE(mum->IsResume());
    EXPECT_EQ(detected, 2);
}

TEST_F(EnemyPathTest, LosingSightTurnsItBackOncePerChase) {
    PlayerInView();
    ASSERT_TRUE(mum->IsFollow());
    const int direction = path->Direction();
    PlayerAt({15, 0, -15});
    RunSeconds(0.1f);
    EXPECT_FALSE(mum->IsFollow());
    EXPECT_EQ(path->Direction(), -direction);
    RunSeconds(2.f);
    EXPECT_EQ(path->Direction(), -direction) << "nothing in sight: no second turn";
}

TEST_F(EnemyPathTest, ThreeSecondsAfterTheRebirthItWatchesAgain) {
    PlayerInView();
    ASSERT_TRUE(RunUntil([&] { return mum->IsAttack(); }, 3.f));
    RunSeconds(P_Controller::BeforeDeathDelay + 0.1f);
    ASSERT_TRUE(player->IsDeath);
    // Moved off before the rebirth, so that the reopened eyes find nothing and the patrol can
    // resume.
    PlayerAt({15, 0, 15});
    player->Reborn();
    RunSeconds(2.9f);
    EXPECT_TRUE(mum->IsAttack());
    RunSeconds(0.2f);
    EXPECT_FALSE(mum->IsAttack());
    EXPECT_TRUE(mum->Sight->gameObject().activeSelf());
    EXPECT_TRUE(path->IsPlaying());
}

TEST_F(EnemyPathTest, AfterEndGameItNeverMovesWhateverItSees) {
    mum->EndGame();
    const glm::vec3 at = mum->transform().position();
    mum->Follow();  // the prank level's followers are sent again after a missed throw
    PlayerInView();
    RunSeconds(2.f);
    EXPECT_FALSE(mum->IsFollow());
    EXPECT_LT(Flat(mum->transform().position(), at), 0.05f);
}

// --- EnemyRotate ----------------------------------------------------------------------------

TEST_F(PathEnemiesTest, ASentrySweepsWhileItSeesNothingAndStartsAgainFromItsFacingBackAtItsSpot) {
    EnemyPath& granny = MakeFamily<EnemyPath>("Granny", {0, 0, 0});
    GiveSight(granny);
    auto& sweep = granny.gameObject().AddComponent<EnemyRotate>();
    sweep.EnemyPath = &granny;
    sweep.AngleVector = {0.f, 90.f, 0.f};
    sweep.TimeRotate = 2.f;
    int backAtSpot = 0;
    // This member has no path, and the call with false comes when it has walked back to its spot;
    // the wait further down uses it as the signal.
    granny.OnDetect.Add([&](bool on) { backAtSpot += on ? 0 : 1; });
    PlayerAt({-15, 0, -15});
    granny.gameObject().SetActive(true);
    RunSeconds(1.f);
    EXPECT_TRUE(sweep.IsSweeping());
    // A sweep of 90 degrees in 2 s should be near 45 after one second; the bounds leave 15 degrees
    // to either side.
    const float yaw = granny.transform().eulerAngles().y;
    EXPECT_GT(yaw, 30.f);
    EXPECT_LT(yaw, 60.f);

    // Seen ahead: the chase stops the sweep where it stands.
    PlayerAt(granny.transform().position() + granny.transform().forward() * 4.f);
    RunSeconds(0.1f);
    ASSERT_TRUE(granny.IsFollow());
    EXPECT_FALSE(sweep.IsSweeping());
    EXPECT_FALSE(sweep.IsRestart());

    // Hidden in the box: it walks back and, at its spot, sweeps again from where it first looked.
    playerBody->ChangeBody(BodyType::CardBoard);
    ASSERT_TRUE(RunUntil([&] { return backAtSpot > 0; }, 5.f));
    EXPECT_LT(Flat(granny.transform().position(), {0, 0, 0}), 0.3f);
    EXPECT_TRUE(sweep.IsSweeping());
    EXPECT_TRUE(sweep.IsRestart());
    // Close to 0 again, although the chase broke the sweep off near 45 degrees: the restart begins
    // from the first facing and not from the angle where it stopped.
    EXPECT_LT(granny.transform().eulerAngles().y, 5.f);
    RunSeconds(1.f);
    EXPECT_GT(granny.transform().eulerAngles().y, 30.f);
}

}  // namespace
