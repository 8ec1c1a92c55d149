/*
 * Moves the player, a bot or a pushed box into trigger areas and checks how the monsters of the
 * level react. The helpers build an area, a dormant hunter with a post to return to, and a jump of
 * the player that gives physics time to report the contact. Monsters are created before the level
 * starts, and the first two tests also start the game before anyone moves.
 */
#include "game/foundation/Constants.h"
#include "game/opponents/AreaAttack.h"
#include "game/opponents/DadAttackTrigger.h"
#include "game/opponents/MonsterAttackTrigger.h"
#include "game/opponents/TableValentine.h"
#include "tests/game/opponents/OpponentsFixture.h"

namespace {

using GameEnum::MonsterAttackType;
using zorv::test::OpponentsFixture;

class AttackTriggersTest : public OpponentsFixture {
protected:
    template <typename T>
    T& MakeArea(const glm::vec3& at) {
        // The box is 2 units wide and its centre is raised by 1, so it stands on the ground: an
        // area at (5, 0, 5) covers x and z from 4 to 6 and y from 0 to 2.
        engine::GameObject& go = engine::GameObject::Create("Area");
        go.transform().SetPosition(at);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {2, 2, 2};
        box.center = {0, 1, 0};
        return go.AddComponent<T>();
    }

    Monster_Six& MakeSentry(const glm::vec3& at) {
        Monster_Six& six = MakeHunter<Monster_Six>(at, MonsterAttackType::FollowTarget, 3.f, 0.5f);
        // The post is the hunter's own starting point, so a hunter sent back has a valid place to
        // head for.
        six.PositionBack = &Point("Post", at);
        return six;
    }

    void Walk(const glm::vec3& to) {
        // The player jumps instead of walking, so the short run is needed for the enter and exit
        // events to arrive before the caller checks anything.
        player->transform().SetPosition(to);
        RunSeconds(0.1f);
    }
};

TEST_F(AttackTriggersTest, FatherAreaSendsTheChasersAndLeavingItCallsThemOff) {
    MakeArea<DadAttackTrigger>({5, 0, 5});
    Monster_Second& chaser = MakeChaser<Monster_Second>({-15, 0, 15});
    Monster_Six& six = MakeSentry({-15, 0, -15});
    StartLevel();
    mission->StartGame();

    Walk({5, 0, 5});
    EXPECT_EQ(chaser.Target(), player->CharacterTransform());
    // This point lies outside the area, which ends at z = 4, so the jump counts as leaving it.
    Walk({8, 0, -8});
    EXPECT_EQ(chaser.Target(), nullptr);
    EXPECT_TRUE(six.IsBack()) << "the dormant hunter heads for its post";
    // Radius tells the hunter's states apart in these tests: 5 after being called off, 50 once the
    // attack area wakes it, 1 after the table breaks.
    EXPECT_EQ(six.Radius, 5.f);
}

TEST_F(AttackTriggersTest, MonsterTriggerSendsChasersAndAttackAreaWakesTheDormantHunter) {
    MakeArea<MonsterAttackTrigger>({5, 0, 5});
    MakeArea<AreaAttack>({-5, 0, 5});
    Monster_Third& chaser = MakeChaser<Monster_Third>({-15, 0, 15});
    Monster_Six& six = MakeSentry({-15, 0, -15});
    Bot bot = MakeBot({10, 0, 10}, false);
    StartLevel();
    mission->StartGame();

    // a bot walking through the areas changes nothing
    bot.go->transform().SetPosition({5, 0, 5});
    RunSeconds(0.1f);
    bot.go->transform().SetPosition({-5, 0, 5});
    RunSeconds(0.1f);
    EXPECT_EQ(chaser.Target(), nullptr);
    EXPECT_FALSE(six.IsStartFind());

    Walk({5, 0, 5});
    EXPECT_EQ(chaser.Target(), player->CharacterTransform());
    EXPECT_FALSE(six.IsStartFind());
    Walk({-5, 0, 5});
    EXPECT_TRUE(six.IsStartFind());
    EXPECT_EQ(six.Radius, 50.f);
}

TEST_F(AttackTriggersTest, BoxOnTheValentineTableBreaksItAndThrowsTheItemsOff) {
    engine::GameObject& table = engine::GameObject::Create("Table");
    table.transform().SetPosition({0, 0, 10});
    auto& tableBox = table.AddComponent<engine::BoxCollider>();
    tableBox.isTrigger = true;
    tableBox.size = {3, 2, 3};
    TableValentine& valentine = table.AddComponent<TableValentine>();
    valentine.PositionBreak = &Point("Break", {0, 1, 10});
    engine::GameObject& vase = engine::GameObject::Create("Vase");
    vase.transform().SetPosition({0, 3, 10});
    auto& vaseBody = vase.AddComponent<engine::Rigidbody>();
    // Without gravity the resting vase moves only when pushed, so the upward speed checked below
    // must come from the break, whose point lies 2 units beneath it.
    vaseBody.useGravity = false;
    vase.AddComponent<engine::SphereCollider>().radius = 0.2f;
    valentine.ItemList.emplace_back(&vaseBody);

    Monster_Six& six = MakeSentry({-15, 0, -15});
    engine::GameObject& box = engine::GameObject::Create("PushBox");
    box.SetTag(Tags::Box);
    // The box starts 10 units away from the table, so that the later move is what brings it into
    // the trigger.
    box.transform().SetPosition({0, 0, 0});
    auto& boxBody = box.AddComponent<engine::Rigidbody>();
    boxBody.isKinematic = true;
    box.AddComponent<engine::BoxCollider>();
    StartLevel(0, Constants::MapValentineId);

    box.transform().SetPosition({0, 0.5f, 10});
    RunSeconds(0.1f);
    EXPECT_GT(vaseBody.velocity().y, 0.f);
    EXPECT_LT(vaseBody.angularVelocity().x, 0.f) << "tipped about the world's -x axis";
    EXPECT_EQ(six.Radius, 1.f) << "every monster dies";
}

}  // namespace
