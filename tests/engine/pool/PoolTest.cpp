/*
 * Checks object pools: copies of a template are spawned, returned and reused, and pools are found
 * by name through PoolManager. The fixture builds an engine, a pool object and two sleeping
 * templates below it, and a test then calls MakePool to add the pool itself. A probe on each
 * template is copied along and counts its wake and sleep calls, which shows whether a copy was
 * reused or made anew. Objects are destroyed by a tick after Destroy, so tests on lost copies or
 * pools run one before looking.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/pool/Pool.h"
#include "engine/pool/PoolError.h"
#include "engine/pool/PoolManager.h"
#include "engine/scene/SceneDocuments.h"

namespace {

// Records what a pooled copy lives through, and where it stood when it woke.
class PoolProbe : public engine::Component {
public:
    int awakes = 0, enables = 0, disables = 0;
    // Starts at a place where no test spawns, so a copy that was never enabled cannot pass for one
    // that was placed correctly.
    glm::vec3 positionAtEnable{-1.f};
    void Awake() override { ++awakes; }
    void OnEnable() override {
        ++enables;
        positionAtEnable = transform().position();
    }
    void OnDisable() override { ++disables; }
};
// Lets the document test at the end name this component in its JSON.
REGISTER_COMPONENT(PoolProbe);

// Compares each axis on its own with a tolerance of 0.0001, as positions pass through parent
// transforms in floating point.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

// glm's constructor takes w first, so this is the identity rotation.
const glm::quat kNoRotation{1.f, 0.f, 0.f, 0.f};

// Members are built in the order they are declared, and that order matters: the engine must exist
// before any game object, and poolObject before the templates, because MakeTemplate hangs them
// below it. The pool pointer stays null until MakePool is called.
struct PoolTest : ::testing::Test {
    engine::Engine engine;
    engine::GameObject& poolObject = engine::GameObject::Create("PoolObject");
    engine::GameObject& spark = MakeTemplate("Spark");
    engine::GameObject& smoke = MakeTemplate("Smoke");
    engine::Pool* pool = nullptr;

    engine::GameObject& MakeTemplate(const std::string& name) {
        auto& t = engine::GameObject::Create(name);
        // Done before the probe is added, so the template's own probe does not wake and its
        // counters stay at zero.
        t.SetActive(false);
        t.AddComponent<PoolProbe>();
        t.transform().SetParent(&poolObject.transform(), false);
        return t;
    }

    // Built the way a scene document builds it: fields set before the pool wakes.
    engine::Pool& MakePool(const std::string& name, int sparkPreload = 0) {
        // Holds back the wake-up until this function returns. By then the name and templates are
        // set, so the caller gets a pool that is already registered and has its copies prepared.
        engine::LifecycleBatch batch;
        auto& p = poolObject.AddComponent<engine::Pool>();
        p.poolName = name;
        p.templates = {{engine::Ref<engine::GameObject>(spark), sparkPreload},
                       {engine::Ref<engine::GameObject>(smoke), 0}};
        pool = &p;
        return p;
    }
};

TEST_F(PoolTest, SpawnPlacesAndActivatesACopyUnderThePool) {
    MakePool("Pools");
    const glm::quat turned = engine::Transform::Euler({0.f, 90.f, 0.f});
    engine::Transform& t = pool->Spawn("Spark", {1.f, 2.f, 3.f}, turned);

    EXPECT_NE(&t.gameObject(), &spark) << "the template itself is never handed out";
    EXPECT_FALSE(spark.activeSelf());
    EXPECT_TRUE(t.gameObject().activeInHierarchy());
    EXPECT_EQ(t.parent(), &poolObject.transform());
    EXPECT_TRUE(Near(t.position(), {1.f, 2.f, 3.f}));
    // Compares the four quaternion parts directly, which is stricter than comparing rotations: the
    // same turn with all signs flipped would fail.
    EXPECT_LT(glm::length(glm::vec4(t.rotation().x - turned.x, t.rotation().y - turned.y, t.rotation().z - turned.z,
                                    t.rotation().w - turned.w)),
              1e-4f);
    auto* probe = t.gameObject().GetComponent<PoolProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(Near(probe->positionAtEnable, {1.f, 2.f, 3.f})) << "placed before it wakes";
    EXPECT_TRUE(pool->IsSpawned(t));
}

TEST_F(PoolTest, DespawnedCopiesAreReusedNotRecreated) {
    MakePool("Pools");
    engine::Transform& first = pool->Spawn("Spark", {}, kNoRotation);
    pool->Despawn(first);
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_FALSE(pool->IsSpawned(first));

    // Counted after the copy went back, so an equal count below means the second spawn created
    // nothing.
    const std::size_t objects = engine.ObjectCount();
    engine::Transform& second = pool->Spawn("Spark", {5.f, 0.f, 0.f}, kNoRotation);
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(engine.ObjectCount(), objects);
    EXPECT_EQ(pool->InstanceCount("Spark"), 1);
    auto* probe = second.gameObject().GetComponent<PoolProbe>();
    // One copy served twice: it woke once, was enabled by both spawns and disabled by the single
    // despawn.
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->enables, 2);
    EXPECT_EQ(probe->disables, 1);
}

TEST_F(PoolTest, CopiesThatAreOutAreNotHandedOutAgain) {
    MakePool("Pools");
    engine::Transform& a = pool->Spawn("Spark", {}, kNoRotation);
    engine::Transform& b = pool->Spawn("Spark", {}, kNoRotation);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(pool->SpawnedCount("Spark"), 2);
    EXPECT_EQ(pool->SpawnedCount("Smoke"), 0);
}

TEST_F(PoolTest, PreparedCopiesWaitAsleepUntilTheirFirstSpawn) {
    // The pool object and both templates exist already, so the growth by three below is made up of
    // prepared copies alone.
    const std::size_t before = engine.ObjectCount();
    MakePool("Pools", 3);
    EXPECT_EQ(engine.ObjectCount(), before + 3);
    EXPECT_EQ(pool->InstanceCount("Spark"), 3);
    EXPECT_EQ(pool->SpawnedCount("Spark"), 0);
    // Passing true includes inactive objects, without which the sleeping copies would be skipped
    // and the loop would check nothing.
    for (auto* p : poolObject.GetComponentsInChildren<PoolProbe>(true)) {
        EXPECT_EQ(p->awakes, 0);
    }
    pool->Spawn("Spark", {}, kNoRotation);
    EXPECT_EQ(engine.ObjectCount(), before + 3) << "a prepared copy serves the spawn";
}

TEST_F(PoolTest, ACopyOfAnActiveTemplateDoesNotWakeBeforeItIsSpawned) {
    // An active template is the hard case, since a plain copy of it would be active too and wake
    // at once.
    spark.SetActive(true);
    MakePool("Pools", 1);
    auto probes = poolObject.GetComponentsInChildren<PoolProbe>(true);
    int sleepers = 0;
    // The templates are left out by address because they sit under the same pool object. Smoke has
    // never woken, so it would otherwise count as a second sleeper.
    for (auto* p : probes)
        if (&p->gameObject() != &spark && &p->gameObject() != &smoke && p->awakes == 0) ++sleepers;
    EXPECT_EQ(sleepers, 1);
}

TEST_F(PoolTest, SpawnByReferenceUsesThatTemplate) {
    MakePool("Pools");
    engine::Transform& t = pool->Spawn(smoke.transform(), {}, kNoRotation);
    EXPECT_EQ(t.gameObject().name(), "Smoke(Clone)");
    // Counts are asked for by the template's name, not by the copy's name with its suffix.
    EXPECT_EQ(pool->SpawnedCount("Smoke"), 1);
}

TEST_F(PoolTest, UnknownTemplatesAndForeignInstancesThrowAndChangeNothing) {
    MakePool("Pools");
    auto& stranger = engine::GameObject::Create("Stranger");
    const std::size_t objects = engine.ObjectCount();

    EXPECT_THROW(pool->Spawn("spark", {}, kNoRotation), engine::PoolError) << "names match case-sensitively";
    EXPECT_THROW(pool->Spawn(stranger.transform(), {}, kNoRotation), engine::PoolError);
    EXPECT_THROW(pool->Despawn(stranger.transform()), engine::PoolError);
    EXPECT_THROW(pool->Despawn(stranger.transform(), 1.f), engine::PoolError);
    EXPECT_EQ(engine.ObjectCount(), objects);
    EXPECT_TRUE(stranger.activeSelf());
    // An unknown name gives -1, which keeps it apart from a known template that has no copies yet.
    EXPECT_EQ(pool->InstanceCount("Nope"), -1);
}

TEST_F(PoolTest, DelayedDespawnReturnsAfterThatMuchGameTime) {
    MakePool("Pools");
    engine::Transform& t = pool->Spawn("Spark", {}, kNoRotation);
    pool->Despawn(t, 0.5f);
    engine.RunFrames(29);  // 0.483 s
    EXPECT_TRUE(t.gameObject().activeSelf());
    // Makes 31 frames, or about 0.517 s, just past the delay of 0.5 s.
    engine.RunFrames(2);
    EXPECT_FALSE(t.gameObject().activeSelf());
}

TEST_F(PoolTest, DelayedDespawnWaitsWhileGameTimeIsStopped) {
    MakePool("Pools");
    engine::Transform& t = pool->Spawn("Spark", {}, kNoRotation);
    pool->Despawn(t, 0.1f);
    engine::Time::SetTimeScale(0.f);
    // Sixty frames are a full second of unscaled time, ten times the delay, yet none of it counts
    // while the scale is zero.
    engine.RunFrames(60);
    EXPECT_TRUE(t.gameObject().activeSelf());
    engine::Time::SetTimeScale(1.f);
    // Ten frames at normal speed are about 0.167 s, enough to use up the 0.1 s.
    engine.RunFrames(10);
    EXPECT_FALSE(t.gameObject().activeSelf());
}

TEST_F(PoolTest, AStaleDelayedDespawnLeavesTheNextUseAlone) {
    MakePool("Pools");
    engine::Transform& t = pool->Spawn("Spark", {}, kNoRotation);
    pool->Despawn(t, 0.5f);
    // Ends the first use early while its delayed request is still pending.
    pool->Despawn(t);
    engine::Transform& again = pool->Spawn("Spark", {}, kNoRotation);
    ASSERT_EQ(&again, &t);
    // Forty frames are about 0.667 s, past the moment when the first request would have come due.
    engine.RunFrames(40);
    EXPECT_TRUE(again.gameObject().activeSelf()) << "the old request belonged to the first use";
}

TEST_F(PoolTest, DespawningTwiceReturnsOnce) {
    MakePool("Pools");
    engine::Transform& t = pool->Spawn("Spark", {}, kNoRotation);
    pool->Despawn(t);
    // A copy that is already back is accepted quietly, whereas an object the pool never made
    // throws.
    pool->Despawn(t);
    EXPECT_EQ(t.gameObject().GetComponent<PoolProbe>()->disables, 1);
}

TEST_F(PoolTest, ACopyHungElsewhereComesHomeOnDespawn) {
    MakePool("Pools");
    auto& carrier = engine::GameObject::Create("Carrier");
    engine::Transform& t = pool->Spawn("Spark", {}, kNoRotation);
    t.SetParent(&carrier.transform());
    pool->Despawn(t);
    // Checked before the carrier is destroyed, because a copy still hanging there would be
    // destroyed along with it.
    EXPECT_EQ(t.parent(), &poolObject.transform());
    engine::Destroy(carrier);
    engine.Tick(1.f / 60.f);
    EXPECT_EQ(pool->InstanceCount("Spark"), 1) << "the copy did not go down with the carrier";
}

TEST_F(PoolTest, ACopyDestroyedByOthersIsReplaced) {
    MakePool("Pools");
    engine::Transform& t = pool->Spawn("Spark", {}, kNoRotation);
    engine::Destroy(t.gameObject());
    engine.Tick(1.f / 60.f);
    engine::Transform& fresh = pool->Spawn("Spark", {}, kNoRotation);
    EXPECT_TRUE(fresh.gameObject().activeSelf());
    // One and not two: the destroyed copy no longer counts, and the fresh one takes its place.
    EXPECT_EQ(pool->InstanceCount("Spark"), 1);
}

TEST_F(PoolTest, TemplatesAddedFromCodeArePrepared) {
    MakePool("Pools");
    auto& extra = MakeTemplate("Extra");
    pool->AddTemplate(extra, 2);
    // Both copies are there at once, without a frame having to run.
    EXPECT_EQ(pool->InstanceCount("Extra"), 2);
    EXPECT_TRUE(pool->HasTemplate("Extra"));
}

TEST_F(PoolTest, PoolsRegisterByNameWhileTheyLive) {
    // Find answers null for a missing pool while Get throws, so callers choose by whether absence
    // is allowed.
    EXPECT_EQ(engine::PoolManager::Find("Pools"), nullptr);
    EXPECT_THROW(engine::PoolManager::Get("Pools"), engine::PoolError);
    MakePool("Pools");
    EXPECT_EQ(&engine::PoolManager::Get("Pools"), pool);
    EXPECT_EQ(engine::PoolManager::Find("pools"), nullptr);

    engine::Destroy(poolObject);
    engine.Tick(1.f / 60.f);
    EXPECT_FALSE(engine::PoolManager::Has("Pools"));
}

TEST_F(PoolTest, AnInactivePoolIsNotRegisteredUntilItWakes) {
    poolObject.SetActive(false);
    // The batch has ended by the time this returns, but the pool sits on an inactive object and so
    // still does not wake.
    MakePool("Pools");
    EXPECT_FALSE(engine::PoolManager::Has("Pools"));
    poolObject.SetActive(true);
    EXPECT_TRUE(engine::PoolManager::Has("Pools"));
}

TEST_F(PoolTest, TheLaterOfTwoPoolsWithOneNameAnswersUntilItGoes) {
    MakePool("Pools");
    engine::Pool* later = nullptr;
    {
        // The inner block ends the batch, so the second pool wakes with its name set before the
        // lookup below.
        engine::LifecycleBatch batch;
        later = &engine::GameObject::Create("Other").AddComponent<engine::Pool>();
        later->poolName = "Pools";
    }
    engine::Pool& other = *later;
    EXPECT_EQ(&engine::PoolManager::Get("Pools"), &other);
    engine::Destroy(other.gameObject());
    engine.Tick(1.f / 60.f);
    // The first pool was only hidden by the later one, so it answers again without being
    // registered anew.
    EXPECT_EQ(&engine::PoolManager::Get("Pools"), pool);
}

}  // namespace

namespace {

// How scenes declare pools: templates are inactive children, named by reference path.
TEST(PoolDocument, APoolDeclaredInADocumentServesItsTemplates) {
    engine::Engine engine;
    auto loaded = engine::SceneDocuments::LoadDocumentText(R"({
        "name": "Pools",
        "components": {"Pool": {"poolName": "Pools", "templates": [
            {"prefab": "/Pools/Pool_Catch", "preloadAmount": 2},
            {"prefab": "/Pools/Pool_ClaimItems"}
        ]}},
        "children": [
            {"name": "Pool_Catch", "active": false, "components": {"PoolProbe": {}}},
            {"name": "Pool_ClaimItems", "active": false}
        ]
    })",
                                                           "test/Pools");
    // The prefab paths point at children of the very object that holds the pool, so they must
    // resolve within the document being loaded.
    ASSERT_TRUE(loaded.ok()) << loaded.error().ToString();
    engine::Pool& pool = engine::PoolManager::Get("Pools");
    EXPECT_EQ(pool.InstanceCount("Pool_Catch"), 2);
    // This template gives no preloadAmount and is itself inactive, yet spawning from it still
    // yields an active copy.
    engine::Transform& t = pool.Spawn("Pool_ClaimItems", {0.f, 1.f, 0.f}, kNoRotation);
    EXPECT_TRUE(t.gameObject().activeInHierarchy());
}

}  // namespace
