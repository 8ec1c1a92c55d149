/*
 * Checks that the fields of the monster kinds survive loading from a scene document and copying
 * with Instantiate. Loading returns the root objects in document order, so the tests pick each
 * monster by its index and compare its fields with the text. Chasers accept the walking fields
 * only, and a hunter's field on one of them makes the whole load fail.
 */
#include "game/opponents/MonsterWalker.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneDocuments.h"
#include "game/opponents/Monster_First.h"
#include "game/opponents/Monster_Second.h"
#include "game/opponents/Monster_Six.h"
#include "game/opponents/Monster_Third.h"

namespace {

using GameEnum::MonsterAttackType;

class MonsterWalkerTest : public ::testing::Test {
protected:
    // An exception thrown inside the engine is passed on to the test, which then fails instead of
    // running on with a broken scene.
    MonsterWalkerTest() { engine.SetRethrowExceptions(true); }

    engine::Engine engine;
};

// Level documents name the monsters by kind and set the fields the walker, the hunter and the
// kind itself declare; every one of them must reach the monster.
TEST_F(MonsterWalkerTest, DocumentsSetEveryFieldOfEachKind) {
    // The speeds differ from kind to kind, so a value that lands on the wrong monster shows up.
    // AttackType is written as the member's name and PositionBack as a path to another object in
    // the same document.
    constexpr std::string_view kDocument = R"({"objects": [
        {"name": "Post"},
        {"name": "First", "components": {"Monster_First": {"AttackType": "Patrol", "Radius": 5.5,
            "RadiusAttack": 1.2, "Mask": 1536, "SpeedWalk": 2, "SpeedRun": 4.3, "RandomNavMeshValue": 10}}},
        {"name": "Six", "components": {"Monster_Six": {"AttackType": "FollowTarget", "Radius": 3,
            "RadiusAttack": 0.5, "Mask": 512, "SpeedWalk": 1.5, "SpeedRun": 5, "RandomNavMeshValue": 7,
            "PositionBack": "/Post"}}},
        {"name": "Second", "components": {"Monster_Second": {"SpeedWalk": 2.5, "SpeedRun": 6,
            "RandomNavMeshValue": 28}}},
        {"name": "Third", "components": {"Monster_Third": {"SpeedWalk": 3, "SpeedRun": 7,
            "RandomNavMeshValue": 20}}}
    ]})";
    const auto roots = engine::SceneDocuments::LoadDocumentText(kDocument, "monsters");
    ASSERT_TRUE(roots.ok()) << roots.error().ToString();
    // The checks below index the list up to 4, so a wrong count has to stop the test here.
    ASSERT_EQ(roots->size(), 5u);
    const auto& objects = *roots;

    const auto* first = objects[1]->GetComponent<Monster_First>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->AttackType, MonsterAttackType::Patrol);
    EXPECT_FLOAT_EQ(first->Radius, 5.5f);
    EXPECT_FLOAT_EQ(first->RadiusAttack, 1.2f);
    EXPECT_EQ(first->Mask, 1536);
    EXPECT_FLOAT_EQ(first->SpeedWalk, 2.f);
    EXPECT_FLOAT_EQ(first->SpeedRun, 4.3f);
    EXPECT_FLOAT_EQ(first->RandomNavMeshValue, 10.f);

    const auto* six = objects[2]->GetComponent<Monster_Six>();
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(six->AttackType, MonsterAttackType::FollowTarget);
    EXPECT_FLOAT_EQ(six->Radius, 3.f);
    EXPECT_FLOAT_EQ(six->RadiusAttack, 0.5f);
    EXPECT_EQ(six->Mask, 512);
    EXPECT_FLOAT_EQ(six->SpeedWalk, 1.5f);
    EXPECT_FLOAT_EQ(six->SpeedRun, 5.f);
    EXPECT_FLOAT_EQ(six->RandomNavMeshValue, 7.f);
    // The path must resolve to the transform of the loaded Post itself, hence the comparison of
    // addresses.
    EXPECT_EQ(six->PositionBack.Get(), &objects[0]->transform());

    struct ChaserCase {
        // The base pointer lets one loop check both kinds, and it reaches just the fields that
        // every walker has. A missing component stays null through the conversion and is caught in
        // the loop.
        const MonsterWalker* monster;
        float walk, run, around;
    };
    const ChaserCase chasers[] = {{objects[3]->GetComponent<Monster_Second>(), 2.5f, 6.f, 28.f},
                                  {objects[4]->GetComponent<Monster_Third>(), 3.f, 7.f, 20.f}};
    for (const ChaserCase& c : chasers) {
        ASSERT_NE(c.monster, nullptr);
        SCOPED_TRACE(c.monster->name());
        EXPECT_FLOAT_EQ(c.monster->SpeedWalk, c.walk);
        EXPECT_FLOAT_EQ(c.monster->SpeedRun, c.run);
        EXPECT_FLOAT_EQ(c.monster->RandomNavMeshValue, c.around);
    }
}

// A hunter's field on a chaser is a document error, not a value silently dropped.
TEST_F(MonsterWalkerTest, ChasersHaveNoHunterFields) {
    const auto roots = engine::SceneDocuments::LoadDocumentText(
        R"({"objects": [{"name": "Second", "components": {"Monster_Second": {"Radius": 3}}}]})", "chaser");
    // The error may be read only after a failed load, so the test must stop here if the document
    // was accepted.
    ASSERT_FALSE(roots.ok());
    // The message has to name the rejected field, so that the mistake can be found in the
    // document.
    EXPECT_NE(roots.error().message.find("Radius"), std::string::npos) << roots.error().ToString();
}

// Prefab copies carry the fields of every level of the monster.
TEST_F(MonsterWalkerTest, CopiesKeepTheFieldsOfEveryLevel) {
    engine::GameObject& post = engine::GameObject::Create("Post");
    engine::GameObject& go = engine::GameObject::Create("Six");
    Monster_Six& six = go.AddComponent<Monster_Six>();
    // Each value is set by hand before copying, so a field that the copy leaves out shows its
    // default instead and fails the comparison.
    six.SpeedRun = 5.f;
    six.Mask = 512;
    six.AttackType = MonsterAttackType::Patrol;
    six.PositionBack = &post.transform();

    const Monster_Six& copy = engine::Instantiate(six);
    ASSERT_NE(&copy, &six);
    EXPECT_FLOAT_EQ(copy.SpeedRun, 5.f);
    EXPECT_EQ(copy.Mask, 512);
    EXPECT_EQ(copy.AttackType, MonsterAttackType::Patrol);
    // The post is not part of the copied object, so the copy must refer to the same post and not
    // to a duplicate of it.
    EXPECT_EQ(copy.PositionBack.Get(), &post.transform());
}

}  // namespace
