/*
 * Drives a SightDetector through a running Engine and PhysicsSystem and checks what it reports.
 * The fixture's watcher writes its seen and lost callbacks into one event log, and the tests place
 * targets and walls, run frames so that a look takes place, then compare both the current list and
 * the log. A change to the scene shows only after the next look, so checks follow Look() or
 * RunFrames(). Reading the log empties it, so each comparison covers just what happened since the
 * previous one.
 */
#include "engine/physics/SightDetector.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// Layer numbers, not masks: they are shifted into bits where a mask is set. kOtherLayer is in
// neither of the masks the fixture sets.
constexpr int kTargetLayer = 9;
constexpr int kWallLayer = 0;
constexpr int kOtherLayer = 11;

// A watcher standing at the origin with its eye 1.5 m up, looking along +Z: a 60° wedge
// 7.5 m deep, looking for layer 9 behind walls of layer 0, 10 times a second.
class SightDetectorTest : public ::testing::Test {
protected:
    // Sets only the two masks; the wedge's angle, depth and rate stay at the component's defaults,
    // so the distances and frame counts in the tests depend on those defaults.
    SightDetectorTest() {
        engine.AddSystem(physics);
        GameObject& eye = GameObject::Create("Eye");
        eye.transform().SetPosition({0.f, 1.5f, 0.f});
        sight = &eye.AddComponent<SightDetector>();
        sight->layerMask = 1 << kTargetLayer;
        sight->occluderMask = 1 << kWallLayer;
        sight->ObjectSeenCallback.Add([this](GameObject& o) { events.push_back("seen " + o.name()); });
        sight->ObjectLostCallback.Add([this](GameObject& o) { events.push_back("lost " + o.name()); });
    }

    // Kinematic, so gravity doesn't pull the target away from `at` while frames run.
    GameObject& Target(const char* name, glm::vec3 at, int layer = kTargetLayer) {
        GameObject& target = GameObject::Create(name);
        target.SetLayer(layer);
        target.transform().SetPosition(at);
        target.AddComponent<Rigidbody>().isKinematic = true;
        target.AddComponent<CapsuleCollider>();  // 2 m tall, its centre at `at`
        return target;
    }

    GameObject& Wall(glm::vec3 at, glm::vec3 size, int layer = kWallLayer) {
        GameObject& wall = GameObject::Create("Wall");
        wall.SetLayer(layer);
        wall.transform().SetPosition(at);
        wall.AddComponent<BoxCollider>().size = size;
        return wall;
    }

    // Names in list order. Entries whose object is gone are skipped, so this can be shorter than
    // SeenObjects().
    std::vector<std::string> Seen() const {
        std::vector<std::string> names;
        for (const Ref<GameObject>& r : sight->SeenObjects())
            if (r) names.push_back(r->name());
        return names;
    }
    // The swap leaves the log empty for the next check.
    std::vector<std::string> Drain() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }
    // A tenth of a second: one look at 10 Hz.
    void Look() { engine.RunFrames(6); }

    Engine engine;
    PhysicsSystem physics;
    // Not owned: the component belongs to the Eye object.
    SightDetector* sight = nullptr;
    std::vector<std::string> events;
};

using Names = std::vector<std::string>;

// One row of the table below: where the target's centre is, and whether a single look should find
// it.
struct Placement {
    const char* what;
    glm::vec3 target;
    int layer;
    bool wallBetween;
    bool seen;
};

TEST_F(SightDetectorTest, SeesWhatIsInTheWedgeInRangeOnItsLayersAndNotBehindAWall) {
    // At 5 m ahead the 30° half angle lies about 2.89 m to the side: 28° gives 2.66 m and 32°
    // gives 3.12 m. The target close below the eye is 1.3 m down and 0.8 m ahead, some 58° under
    // the view line, and must still be seen, so height can't be held to the same 30° there.
    const Placement cases[] = {
        {"straight ahead", {0.f, 1.f, 5.f}, kTargetLayer, false, true},
        {"just inside the half angle", {5.f * std::tan(glm::radians(28.f)), 1.f, 5.f}, kTargetLayer, false, true},
        {"just outside the half angle", {5.f * std::tan(glm::radians(32.f)), 1.f, 5.f}, kTargetLayer, false, false},
        {"behind the watcher", {0.f, 1.f, -3.f}, kTargetLayer, false, false},
        {"within the distance", {0.f, 1.5f, 7.3f}, kTargetLayer, false, true},
        // its capsule reaches into range, but its centre is what counts
        {"beyond the distance", {0.f, 1.5f, 7.8f}, kTargetLayer, false, false},
        {"close below the eye", {0.f, 0.2f, 0.8f}, kTargetLayer, false, true},
        {"on another layer", {0.f, 1.f, 5.f}, kOtherLayer, false, false},
        {"behind a wall", {0.f, 1.f, 5.f}, kTargetLayer, true, false},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& target = Target("T", c.target, c.layer);
        // Spans x -2 to 2 and y -0.5 to 2.5, so it covers the sight line, which passes it at a
        // height of 1.25 m.
        GameObject* wall = c.wallBetween ? &Wall({0.f, 1.f, 2.5f}, {4.f, 3.f, 0.3f}) : nullptr;
        Look();
        EXPECT_EQ(sight->IsSeen(target), c.seen);
        EXPECT_EQ(Drain(), c.seen ? Names{"seen T"} : Names{});
        DestroyImmediate(target);
        if (wall) DestroyImmediate(*wall);
        // A look at the empty scene, with its events thrown away, so that the next row starts with
        // nothing seen.
        Look();
        Drain();
    }
}

TEST_F(SightDetectorTest, OnlyOccluderLayersAndSolidCollidersHide) {
    Target("T", {0.f, 1.f, 5.f});
    Wall({0.f, 1.f, 2.5f}, {4.f, 3.f, 0.3f}, kOtherLayer);  // glass: not an occluder
    GameObject& zone = Wall({0.f, 1.f, 3.5f}, {4.f, 3.f, 0.3f});
    // It is on the occluder layer, so only the trigger flag keeps it from hiding the target.
    zone.GetComponent<BoxCollider>()->isTrigger = true;  // a trigger volume on the wall layer
    Look();
    EXPECT_EQ(Seen(), Names{"T"});
}

TEST_F(SightDetectorTest, TellsWhenThingsComeIntoViewAndLeaveItInTheOrderSeen) {
    GameObject& a = Target("A", {-1.f, 1.f, 4.f});
    Look();
    // Made after a look has already found A, so B comes second in both list and log.
    GameObject& b = Target("B", {1.f, 1.f, 4.f});
    Look();
    // The extra parentheses keep the comma within the braces from splitting the macro's arguments.
    EXPECT_EQ(Seen(), (Names{"A", "B"}));
    EXPECT_EQ(Drain(), (Names{"seen A", "seen B"}));

    Look();
    EXPECT_EQ(Drain(), Names{}) << "staying in view is no news";

    a.transform().SetPosition({-1.f, 1.f, 12.f});  // out of range
    Look();
    EXPECT_EQ(Seen(), Names{"B"});
    EXPECT_EQ(Drain(), Names{"lost A"});

    // The line from the eye to B crosses z = 2 at x = 0.5, inside the wall's span of 0 to 2.
    GameObject& wall = Wall({1.f, 1.f, 2.f}, {2.f, 3.f, 0.3f});
    Look();
    EXPECT_EQ(Drain(), Names{"lost B"}) << "walked behind a wall";
    DestroyImmediate(wall);
    Look();
    EXPECT_EQ(Drain(), Names{"seen B"});

    // Switching a target off counts as losing it and is reported, unlike destroying it.
    b.SetActive(false);
    Look();
    EXPECT_EQ(Drain(), Names{"lost B"});
    EXPECT_FALSE(sight->HasSeen());
}

TEST_F(SightDetectorTest, LooksOnItsFirstFrameAndThenAtItsRate) {
    Target("A", {0.f, 1.f, 4.f});
    engine.RunFrames(1);
    EXPECT_EQ(Seen(), Names{"A"}) << "a watcher switched on sees at once";

    GameObject& b = Target("B", {1.f, 1.f, 4.f});
    // Three frames are 0.05 s, half the wait at 10 Hz; the next three complete it.
    engine.RunFrames(3);
    EXPECT_FALSE(sight->IsSeen(b)) << "not looked again yet";
    engine.RunFrames(3);
    EXPECT_TRUE(sight->IsSeen(b));

    // The new rate doesn't cut short the wait already running, so six frames pass before looks
    // come every frame.
    sight->updateRate = 0.f;  // every frame
    b.transform().SetPosition({1.f, 1.f, 20.f});
    engine.RunFrames(6);  // the look already waited for
    b.transform().SetPosition({1.f, 1.f, 4.f});
    engine.RunFrames(1);
    EXPECT_TRUE(sight->IsSeen(b));
    b.transform().SetPosition({1.f, 1.f, 20.f});
    engine.RunFrames(1);
    EXPECT_FALSE(sight->IsSeen(b));
}

TEST_F(SightDetectorTest, SwitchedOffItForgetsWithoutLosingAndSeesNothing) {
    Target("A", {0.f, 1.f, 4.f});
    Look();
    Drain();

    sight->gameObject().SetActive(false);
    EXPECT_FALSE(sight->HasSeen());
    Target("B", {1.f, 1.f, 4.f});
    Look();
    // Even a direct call must do nothing while the object is inactive.
    sight->Look();
    EXPECT_FALSE(sight->HasSeen());
    EXPECT_EQ(Drain(), Names{}) << "no lost on switching off, no seen while off";

    sight->gameObject().SetActive(true);
    // One frame is enough, since being switched on brings a look at once. A is reported anew
    // because the list was forgotten.
    engine.RunFrames(1);
    EXPECT_EQ(Seen(), (Names{"A", "B"}));
    EXPECT_EQ(Drain(), (Names{"seen A", "seen B"}));

    sight->SetEnabled(false);
    EXPECT_FALSE(sight->HasSeen());
    Look();
    EXPECT_EQ(Drain(), Names{});
}

// Bodies on the wall layer: the watcher's own (the eye inside it, or at its back) neither hides
// nor is seen, and a target is not hidden by its own collider.
TEST_F(SightDetectorTest, BodiesHideNeitherTheirOwnEyeNorThemselves) {
    GameObject& body = GameObject::Create("Body");
    body.SetLayer(kWallLayer);
    body.AddComponent<Rigidbody>().isKinematic = true;
    body.AddComponent<CapsuleCollider>().center = {0.f, 1.f, 0.f};
    body.transform().SetPosition({3.f, 0.f, 0.f});
    sight->transform().SetParent(&body.transform(), false);
    // Looked-for and occluding layers are now the same, so the watcher's body and the target each
    // qualify both as something to see and as something that hides.
    sight->layerMask = 1 << kWallLayer;
    GameObject& target = Target("T", {3.f, 1.f, 4.f}, kWallLayer);

    for (const float eyeZ : {0.f, -0.7f}) {
        SCOPED_TRACE(eyeZ);
        sight->transform().SetLocalPosition({0.f, 1.4f, eyeZ});
        Look();
        EXPECT_EQ(Seen(), Names{"T"});
    }
    // The wall is on the looked-for layer too and may be listed itself, so the check asks about T
    // alone.
    Wall({3.f, 1.f, 2.f}, {2.f, 3.f, 0.3f});
    Look();
    EXPECT_FALSE(sight->IsSeen(target)) << "a wall still hides";
}

TEST_F(SightDetectorTest, TheEyeTurnsAndMovesWithItsObject) {
    Target("T", {4.f, 1.f, 0.f});
    Look();
    EXPECT_FALSE(sight->HasSeen());
    sight->transform().SetEulerAngles({0.f, 90.f, 0.f});  // now facing +X
    Look();
    EXPECT_EQ(Seen(), Names{"T"});

    // Turned by 90°, the offset puts the eye at x = -4, 8 m from T. The object itself is only 4 m
    // away, within the new 6 m, so losing T shows that distance is measured from the eye.
    sight->eyeOffset = {0.f, 0.f, -4.f};  // 4 m behind the object, along its facing: -X
    sight->viewDistance = 6.f;
    Look();
    EXPECT_FALSE(sight->HasSeen()) << "8 m from the eye";
}

TEST_F(SightDetectorTest, ATargetDestroyedInViewDropsOutQuietly) {
    GameObject& a = Target("A", {0.f, 1.f, 4.f});
    Look();
    Drain();
    Destroy(a);
    engine.RunFrames(1);
    // An assert, so that a wrong size ends the test before the list is indexed.
    ASSERT_EQ(sight->SeenObjects().size(), 1u);
    EXPECT_FALSE(sight->SeenObjects()[0]) << "the entry tests false until the next look";
    Look();
    EXPECT_TRUE(sight->SeenObjects().empty());
    EXPECT_EQ(Drain(), Names{});
}

// A listener that switches the watcher off when it sees something hears nothing more of that
// look, and the list is empty afterwards.
TEST_F(SightDetectorTest, ListenersMaySwitchTheWatcherOff) {
    // Runs in the middle of a look, after the fixture's own listener has been added. Both targets
    // are in view of that look, yet only A may reach the log.
    sight->ObjectSeenCallback.Add([this](GameObject&) { sight->gameObject().SetActive(false); });
    Target("A", {-1.f, 1.f, 4.f});
    Target("B", {1.f, 1.f, 4.f});
    Look();
    EXPECT_EQ(Drain(), Names{"seen A"});
    EXPECT_FALSE(sight->HasSeen());
}

}  // namespace
}  // namespace engine
