/*
 * Checks how SingletonGame finds or creates its one instance, and how MonoBase and GameContext
 * keep their values. Instance looks for an active component of the type in the current scene and
 * creates a named object only when it finds none, so the tests count objects to tell the two
 * outcomes apart. A scene load replaces the instance, while the static map id outlives it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/foundation/GameContext.h"
#include "game/foundation/MonoBase.h"
#include "game/foundation/SingletonGame.h"

namespace {

class Manager : public Pellan::SingletonGame<Manager> {};

namespace zone {
// Nested one namespace deeper than Manager to show that the created object's name carries the full
// qualified type name.
class Keeper : public Pellan::SingletonGame<Keeper> {};
}  // namespace zone

struct SingletonGameTest : ::testing::Test {
    engine::Engine engine;
};

TEST_F(SingletonGameTest, CreatesOneNamedObjectWhenNoneExists) {
    Manager& a = Manager::Instance();
    Manager& b = Manager::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.gameObject().name(), "(singleton) (anonymous namespace)::Manager");
    EXPECT_EQ(zone::Keeper::Instance().gameObject().name(), "(singleton) (anonymous namespace)::zone::Keeper");
    EXPECT_EQ(engine.ObjectCount(), 2u);
}

TEST_F(SingletonGameTest, AfterASceneChangeFindsTheNewScenesObject) {
    engine.RegisterScene("S", [] { engine::GameObject::Create("manager").AddComponent<Manager>(); });
    engine.LoadScene("S");
    engine.Tick(0.016f);
    Manager* first = &Manager::Instance();
    EXPECT_EQ(first->gameObject().name(), "manager");
    engine.LoadScene("S");
    // The load is followed by a tick before Instance is asked again, so the lookup meets the new
    // scene's object and not the one from the first load.
    engine.Tick(0.016f);
    Manager& second = Manager::Instance();
    EXPECT_EQ(second.gameObject().name(), "manager");
    EXPECT_EQ(engine.ObjectCount(), 1u) << "no extra instance was created";
}

TEST_F(SingletonGameTest, WithTwoActiveInstancesReturnsOneAndCreatesNone) {
    auto& a = engine::GameObject::Create("a").AddComponent<Manager>();
    auto& b = engine::GameObject::Create("b").AddComponent<Manager>();
    Manager* got = &Manager::Instance();
    EXPECT_TRUE(got == &a || got == &b);
    EXPECT_EQ(engine.ObjectCount(), 2u);
}

TEST_F(SingletonGameTest, AnInactiveInstanceIsNotFound) {
    auto& hidden = engine::GameObject::Create("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Manager>();
    Manager& got = Manager::Instance();
    EXPECT_NE(&got.gameObject(), &hidden);
    // The hidden object and the newly created one make two.
    EXPECT_EQ(engine.ObjectCount(), 2u);
}

TEST_F(SingletonGameTest, ResetsRestoreTheValuesSeenAtCreation) {
    auto& parent = engine::GameObject::Create("parent");
    parent.transform().SetPosition({1, 0, 0});
    auto& go = engine::GameObject::Create("thing");
    go.transform().SetParent(&parent.transform());
    go.transform().SetLocalPosition({0, 2, 0});
    go.transform().SetLocalScale({3, 3, 3});
    auto& m = go.AddComponent<Pellan::MonoBase>();
    EXPECT_EQ(m.trans, &go.transform());
    // BeginPosition is in world space: the parent's (1, 0, 0) plus the local (0, 2, 0).
    EXPECT_EQ(m.BeginPosition, glm::vec3(1, 2, 0));

    go.transform().SetPosition({9, 9, 9});
    go.transform().SetLocalScale({1, 1, 1});
    m.ResetPositionToBegin();
    EXPECT_EQ(go.transform().position(), glm::vec3(1, 2, 0));
    go.transform().SetLocalPosition({5, 5, 5});
    m.ResetLocalPositionToBegin();
    // The local reset returns to the offset from the parent, (0, 2, 0), where the world reset
    // above gave (1, 2, 0).
    EXPECT_EQ(go.transform().localPosition(), glm::vec3(0, 2, 0));
    m.ResetScale();
    EXPECT_EQ(go.transform().localScale(), glm::vec3(3, 3, 3));

    go.SetActive(false);
    go.transform().SetPosition({7, 7, 7});
    go.SetActive(true);
    EXPECT_EQ(m.BeginPosition, glm::vec3(1, 2, 0)) << "begin values are taken once";
}

TEST_F(SingletonGameTest, GameContextMapIdSurvivesASceneLoad) {
    EXPECT_EQ(GameContext::MapId, 0);
    GameContext::MapId = 6;
    engine.RegisterScene("S", [] {});
    engine.LoadScene("S");
    engine.Tick(0.016f);
    EXPECT_EQ(GameContext::MapId, 6);
    // MapId is static and would carry 6 into later tests in the same process, where the check for
    // 0 at the top would fail.
    GameContext::MapId = 0;
}

}  // namespace
