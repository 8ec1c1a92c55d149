/*
 * Checks spawning and returning pooled objects through PoolUtils, with an effect pool and a sound
 * pool built afresh for each test. Spawn takes an instance out and activates it, and Despawn
 * switches it off and gives it back, at once or after a delay; the instance's own active flag
 * decides whether there is anything to return. Timed cases count frames of a sixtieth of a second.
 * Wrong names throw PoolError, except through SpawnOrLog, which logs.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/pool/Pool.h"
#include "engine/pool/PoolError.h"
#include "engine/pool/PoolManager.h"
#include "game/foundation/PoolConstants.h"
#include "game/foundation/PoolUtils.h"

namespace {

using Pellan::PoolUtils;

// Counts deactivations, which shows how often an instance was really returned, where a repeated
// return would leave the active flag looking the same.
class EffectProbe : public engine::Component {
public:
    int disables = 0;
    void OnDisable() override { ++disables; }
};
REGISTER_COMPONENT(EffectProbe);

// stands in for the audio source the sound module asks for
class SoundProbe : public engine::Component {};
REGISTER_COMPONENT(SoundProbe);

// glm takes w first, so this is the identity.
const glm::quat kNoRotation{1.f, 0.f, 0.f, 0.f};

struct PoolUtilsTest : ::testing::Test {
    engine::Engine engine;

    PoolUtilsTest() {
        // The list is static and outlasts a test's engine; clearing it here and in the destructor
        // keeps entries from passing between tests.
        PoolUtils::PoolSpawnTempList.clear();
        MakePool(PoolUtils::POOL_KEY, {PoolConstants::Catch, PoolConstants::ClaimItem});
        MakePool(PoolUtils::POOL_SOUND_KEY, {"sound_pool"});
    }
    ~PoolUtilsTest() override { PoolUtils::PoolSpawnTempList.clear(); }

    engine::Pool& MakePool(const std::string& name, const std::vector<std::string>& templateNames) {
        // Open until the return, so the name and templates are filled in after AddComponent but
        // still within the batch.
        engine::LifecycleBatch batch;
        auto& go = engine::GameObject::Create(name);
        auto& pool = go.AddComponent<engine::Pool>();
        pool.poolName = name;
        for (const auto& n : templateNames) {
            auto& t = engine::GameObject::Create(n);
            // Switched off before the probe is added, so this does not count as one of its
            // disables.
            t.SetActive(false);
            if (name == PoolUtils::POOL_SOUND_KEY) {
                t.AddComponent<SoundProbe>();
            } else {
                t.AddComponent<EffectProbe>();
            }
            t.transform().SetParent(&go.transform(), false);
            pool.templates.push_back({engine::Ref<engine::GameObject>(t), 0});
        }
        return pool;
    }

    static engine::Pool& Effects() { return engine::PoolManager::Get(PoolUtils::POOL_KEY); }
    // Works for effect instances only: GetComponent gives null for one without an EffectProbe,
    // such as a sound.
    static int Disables(engine::Transform& t) { return t.gameObject().GetComponent<EffectProbe>()->disables; }
};

TEST_F(PoolUtilsTest, SelfReturningSpawnComesBackOnlyWhenGivenATime) {
    struct Case {
        float timeDestroy;
        bool backHalfASecondLater;
    };
    // Zero and negative times both mean no automatic return.
    for (const Case c : {Case{0.f, false}, Case{-1.f, false}, Case{0.5f, true}}) {
        SCOPED_TRACE(c.timeDestroy);
        PoolUtils::Spawn(PoolConstants::Catch, glm::vec3{1.f, 0.f, 0.f}, kNoRotation, c.timeDestroy);
        EXPECT_EQ(Effects().SpawnedCount(PoolConstants::Catch), 1);
        engine.RunFrames(28);  // 0.467 s
        EXPECT_EQ(Effects().SpawnedCount(PoolConstants::Catch), 1);
        engine.RunFrames(4);  // 0.533 s
        EXPECT_EQ(Effects().SpawnedCount(PoolConstants::Catch), c.backHalfASecondLater ? 0 : 1);
        // Empties the pool for the next case; probes already back are inactive, and Despawn passes
        // over them.
        for (auto* probe : engine::FindObjectsOfType<EffectProbe>()) PoolUtils::Despawn(probe->transform());
    }
}

TEST_F(PoolUtilsTest, SpawnedInstancesAreReused) {
    engine::Transform& first = PoolUtils::Spawn(PoolConstants::ClaimItem, glm::vec3{0.f}, kNoRotation);
    PoolUtils::Despawn(first);
    // Counted after the return, so a new copy made by the second Spawn would show.
    const std::size_t objects = engine.ObjectCount();
    engine::Transform& second = PoolUtils::Spawn(PoolConstants::ClaimItem, glm::vec3{2.f, 0.f, 0.f}, kNoRotation);
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(engine.ObjectCount(), objects);
    EXPECT_TRUE(second.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(second.position().x, 2.f);
}

TEST_F(PoolUtilsTest, DespawningTwiceReturnsOnce) {
    engine::Transform& t = PoolUtils::Spawn(PoolConstants::Catch, glm::vec3{0.f}, kNoRotation);
    PoolUtils::Despawn(t);
    PoolUtils::Despawn(t);
    // A delayed return of an instance already back must not fire later; 20 frames are 0.333 s,
    // past the 0.2 s delay.
    PoolUtils::Despawn(t, 0.2f);
    engine.RunFrames(20);
    EXPECT_EQ(Disables(t), 1);
    EXPECT_FALSE(t.gameObject().activeSelf());
}

TEST_F(PoolUtilsTest, DespawnLooksAtTheInstancesOwnFlagOnly) {
    // returned already: not even the pool is looked up
    engine::Transform& t = PoolUtils::Spawn(PoolConstants::Catch, glm::vec3{0.f}, kNoRotation);
    PoolUtils::Despawn(t);
    // The flag is checked before the key, so the unknown pool goes unnoticed; with an active
    // instance the same call throws.
    EXPECT_NO_THROW(PoolUtils::DespawnByKey("NoSuchPool", t));
    EXPECT_NO_THROW(PoolUtils::DespawnByKey("NoSuchPool", t, 1.f));

    // out, but under an inactive parent: still returned
    engine::Transform& hidden = PoolUtils::Spawn(PoolConstants::Catch, glm::vec3{0.f}, kNoRotation);
    auto& box = engine::GameObject::Create("InactiveBox");
    box.SetActive(false);
    hidden.SetParent(&box.transform());
    // hidden is inactive in the hierarchy because of its parent, yet its own flag is still on, and
    // that is the one Despawn reads.
    PoolUtils::Despawn(hidden);
    EXPECT_FALSE(hidden.gameObject().activeSelf());
    EXPECT_FALSE(Effects().IsSpawned(hidden));
}

TEST_F(PoolUtilsTest, ClearTempSkipsReturnedOnesAndEmptiesTheList) {
    engine::Transform& a = PoolUtils::Spawn(PoolConstants::Catch, glm::vec3{0.f}, kNoRotation);
    engine::Transform& b = PoolUtils::Spawn(PoolConstants::Catch, glm::vec3{0.f}, kNoRotation);
    engine::Transform& c = PoolUtils::Spawn(PoolConstants::ClaimItem, glm::vec3{0.f}, kNoRotation);
    PoolUtils::AddTemp(a);
    PoolUtils::AddTemp(b);
    PoolUtils::AddTemp(b);  // duplicates are allowed
    PoolUtils::AddTemp(c);
    EXPECT_EQ(PoolUtils::PoolSpawnTempList.size(), 4u);
    // Returns b early, so both of its entries in the list are stale when ClearTemp reaches them.
    PoolUtils::Despawn(b);

    PoolUtils::ClearTemp();
    EXPECT_TRUE(PoolUtils::PoolSpawnTempList.empty());
    EXPECT_FALSE(a.gameObject().activeSelf());
    EXPECT_FALSE(c.gameObject().activeSelf());
    EXPECT_EQ(Disables(a), 1);
    EXPECT_EQ(Disables(b), 1) << "the one returned before was skipped";

    PoolUtils::ClearTemp();  // empty: nothing
    EXPECT_TRUE(PoolUtils::PoolSpawnTempList.empty());
}

TEST_F(PoolUtilsTest, ClearTempSkipsDestroyedInstances) {
    engine::Transform& gone = PoolUtils::Spawn(PoolConstants::Catch, glm::vec3{0.f}, kNoRotation);
    engine::Transform& kept = PoolUtils::Spawn(PoolConstants::Catch, glm::vec3{0.f}, kNoRotation);
    PoolUtils::AddTemp(gone);
    PoolUtils::AddTemp(kept);
    engine::Destroy(gone.gameObject());
    // Destruction takes effect during the tick, which leaves the list with an entry whose object
    // is gone.
    engine.Tick(1.f / 60.f);
    EXPECT_NO_THROW(PoolUtils::ClearTemp());
    EXPECT_FALSE(kept.gameObject().activeSelf());
    EXPECT_TRUE(PoolUtils::PoolSpawnTempList.empty());
}

TEST_F(PoolUtilsTest, WrongNamesThrowAndSpawnNothing) {
    const std::size_t objects = engine.ObjectCount();
    EXPECT_THROW(PoolUtils::Spawn("Pool_Nothing", glm::vec3{0.f}, kNoRotation), engine::PoolError);
    EXPECT_THROW(PoolUtils::Spawn("Pool_Nothing", glm::vec3{0.f}, kNoRotation, 1.f), engine::PoolError);
    EXPECT_THROW(PoolUtils::SpawnByKey("NoSuchPool", PoolConstants::Catch, glm::vec3{0.f}, kNoRotation),
                 engine::PoolError);
    EXPECT_THROW(PoolUtils::SpawnSound(PoolConstants::Catch, glm::vec3{0.f}, kNoRotation), engine::PoolError)
        << "effects are not in the sound pool";
    // The failures come before an instance is made, so the object count has not moved.
    EXPECT_EQ(engine.ObjectCount(), objects);

    engine::Transform& t = PoolUtils::Spawn(PoolConstants::Catch, glm::vec3{0.f}, kNoRotation);
    EXPECT_THROW(PoolUtils::DespawnByKey("NoSuchPool", t), engine::PoolError);
    // The failed lookup leaves the instance out and active, so it can still be returned with the
    // right key.
    EXPECT_TRUE(t.gameObject().activeSelf());
}

TEST_F(PoolUtilsTest, SpawnOrLogNamesTheCallerOfAMissingEffectAndGoesOn) {
    engine::LogCapture log;
    const std::size_t objects = engine.ObjectCount();
    EXPECT_NO_THROW(PoolUtils::SpawnOrLog("Trap", "Pool_Nothing", glm::vec3{0.f}, kNoRotation, 1.f));
    EXPECT_EQ(engine.ObjectCount(), objects);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "Trap: pool 'Pools' has no template named 'Pool_Nothing'");

    // With the pool itself gone the message changes from a missing template to a missing pool.
    engine::Destroy(Effects().gameObject());
    engine.Tick(1.f / 60.f);
    log.Clear();
    PoolUtils::SpawnOrLog("Mission", PoolConstants::Catch, glm::vec3{0.f}, kNoRotation, 1.f);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Mission: no pool named 'Pools'"});
}

TEST_F(PoolUtilsTest, SpawnOrLogSpawnsLikeSpawnWhenThePoolHoldsTheEffect) {
    engine::LogCapture log;
    PoolUtils::SpawnOrLog("BotAI", PoolConstants::Catch, glm::vec3{0.f}, kNoRotation, 0.5f);
    EXPECT_EQ(Effects().SpawnedCount(PoolConstants::Catch), 1);
    engine.RunFrames(32);  // 0.533 s
    EXPECT_EQ(Effects().SpawnedCount(PoolConstants::Catch), 0);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PoolUtilsTest, SoundsComeFromTheSoundPoolWithTheAskedComponent) {
    auto* source = PoolUtils::SpawnSound<SoundProbe>("sound_pool", glm::vec3{0.f}, kNoRotation);
    ASSERT_NE(source, nullptr);
    engine::Pool& sounds = engine::PoolManager::Get(PoolUtils::POOL_SOUND_KEY);
    EXPECT_TRUE(sounds.IsSpawned(source->transform()));
    EXPECT_EQ(PoolUtils::SpawnSound<EffectProbe>("sound_pool", glm::vec3{0.f}, kNoRotation), nullptr)
        << "a missing component gives null; the instance still went out";
    EXPECT_EQ(sounds.SpawnedCount("sound_pool"), 2);

    PoolUtils::DespawnSound(source->transform(), 0.25f);
    // 20 frames are 0.333 s, past the 0.25 s delay. The one still out is the instance from the
    // EffectProbe request.
    engine.RunFrames(20);
    EXPECT_EQ(sounds.SpawnedCount("sound_pool"), 1);
}

TEST_F(PoolUtilsTest, SpawnByReferenceAndByKey) {
    engine::Pool& custom = MakePool("Pool_Custom", {"Thing"});
    // The template's own transform serves as the key for spawning by reference.
    engine::Transform& thing = custom.templates[0].prefab->transform();

    auto* probe = PoolUtils::SpawnByKey<EffectProbe>("Pool_Custom", thing, glm::vec3{0.f}, kNoRotation);
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(custom.IsSpawned(probe->transform()));
    engine::Transform& byName = PoolUtils::SpawnByKey("Pool_Custom", "Thing", glm::vec3{0.f}, kNoRotation);
    EXPECT_EQ(custom.SpawnedCount("Thing"), 2);
    EXPECT_THROW(PoolUtils::Spawn(thing, glm::vec3{0.f}, kNoRotation), engine::PoolError)
        << "the general pool does not hold it";

    PoolUtils::DespawnByKey("Pool_Custom", byName);
    PoolUtils::DespawnByKey("Pool_Custom", probe->transform(), 0.1f);
    // Ten frames are 0.167 s, enough for the 0.1 s delay, so both the immediate and the delayed
    // return are in by then.
    engine.RunFrames(10);
    EXPECT_EQ(custom.SpawnedCount("Thing"), 0);
}

TEST_F(PoolUtilsTest, PlainCopiesLiveForTheirDuration) {
    auto& original = engine::GameObject::Create("Crate");
    // A Ref turns false once its object is destroyed, so it can still be tested after the copy's
    // time is up.
    engine::Ref<engine::GameObject> timed(
        PoolUtils::SpawnInstantiate(original, glm::vec3{1.f, 2.f, 3.f}, kNoRotation, 0.5f));
    engine::Ref<engine::GameObject> lasting(PoolUtils::SpawnInstantiate(original, glm::vec3{0.f}, kNoRotation));
    EXPECT_FLOAT_EQ(timed->transform().position().z, 3.f);
    // 25 frames are 0.417 s, short of the 0.5 s duration; the 10 further down make 0.583 s.
    engine.RunFrames(25);
    EXPECT_TRUE(timed);
    engine.RunFrames(10);
    EXPECT_FALSE(timed);
    EXPECT_TRUE(lasting);
}

}  // namespace
