/*
 * Runs small scenes through the physics world and checks which contact hooks fire and in what
 * order, where bodies come to rest, and what overlap and ray queries find. Recorders on the
 * objects write a line per hook into the shared gLog; a test changes something, runs frames and
 * compares the lines drained since the last look. Frames() runs one 0.02 s step per frame, so stay
 * events can be counted and falls worked out. Queries go through the static Physics functions,
 * which act on the current engine's system.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// Shared by every recorder and test in the process. It outlives the fixtures, so the fixture's
// constructor has to empty it.
std::vector<std::string> gLog;

// Writes "<object> <hook> <other object>" for every contact it hears.
class ContactRecorder : public Component {
public:
    glm::vec3 lastNormal{0.f};
    glm::vec3 lastRelativeVelocity{0.f};

    void OnTriggerEnter(Collider& o) override { Add("TriggerEnter", o); }
    void OnTriggerStay(Collider& o) override { Add("TriggerStay", o); }
    void OnTriggerExit(Collider& o) override { Add("TriggerExit", o); }
    void OnCollisionEnter(Collision& c) override {
        Add("CollisionEnter", c.collider());
        // A collision may carry no contact points, in which case the normal of an earlier one is
        // kept.
        if (c.contactCount() > 0) lastNormal = c.GetContact(0).normal;
        lastRelativeVelocity = c.relativeVelocity();
    }
    void OnCollisionStay(Collision& c) override { Add("CollisionStay", c.collider()); }
    void OnCollisionExit(Collision& c) override { Add("CollisionExit", c.collider()); }

private:
    void Add(const char* hook, Collider& other) { gLog.push_back(name() + " " + hook + " " + other.name()); }
};

// A zone that takes what enters it out of play: "B" is destroyed, anything else deactivated.
class Swallower : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        // Logged first, while the other object is still in play and can be named.
        gLog.push_back("swallow " + other.name());
        if (other.name() == "B") {
            Destroy(other.gameObject());
        } else {
            other.gameObject().SetActive(false);
        }
    }
    void OnTriggerExit(Collider& other) override { gLog.push_back("released " + other.name()); }
};

class PhysicsSystemTest : public ::testing::Test {
protected:
    PhysicsSystemTest() {
        gLog.clear();
        engine.AddSystem(physics);
    }

    // One frame of one fixed step.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.02f);
    }

    // Hands over the lines and leaves the log empty, so each comparison sees only what happened
    // since the previous Drain().
    std::vector<std::string> Drain() {
        std::vector<std::string> out;
        out.swap(gLog);
        return out;
    }

    // A slab 1 m thick centred at y = -0.5: its top is at y = 0 and it reaches 10 m from the
    // origin along x and z.
    GameObject& Floor(int layer = 0) {
        GameObject& floor = GameObject::Create("Floor");
        floor.SetLayer(layer);
        floor.transform().SetPosition({0.f, -0.5f, 0.f});
        floor.AddComponent<BoxCollider>().size = {20.f, 1.f, 20.f};
        return floor;
    }

    // A dynamic body with a radius of 0.5, so on the floor its centre rests at y = 0.5, the height
    // many tests look for.
    GameObject& Ball(const char* name, glm::vec3 at, int layer = 0) {
        GameObject& ball = GameObject::Create(name);
        ball.SetLayer(layer);
        ball.transform().SetPosition(at);
        ball.AddComponent<Rigidbody>();
        ball.AddComponent<SphereCollider>().radius = 0.5f;
        return ball;
    }

    Engine engine;
    PhysicsSystem physics;
};

using Lines = std::vector<std::string>;

TEST_F(PhysicsSystemTest, TriggersReachEveryBehaviourOfBothObjects) {
    GameObject& zone = GameObject::Create("Zone");
    auto& box = zone.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {2.f, 2.f, 2.f};
    zone.AddComponent<ContactRecorder>();

    GameObject& player = GameObject::Create("Player");
    player.transform().SetPosition({5.f, 0.f, 0.f});
    player.AddComponent<Rigidbody>().isKinematic = true;
    player.AddComponent<CapsuleCollider>();
    player.AddComponent<ContactRecorder>();
    // Disabled behaviours still hear their object's contacts.
    player.AddComponent<ContactRecorder>().SetEnabled(false);

    Frames(1);
    EXPECT_EQ(Drain(), Lines{});

    player.transform().SetPosition({0.5f, 0.f, 0.f});
    Frames(1);
    // The zone's side is told first, then the player's, once for each of its two recorders. No
    // stay line comes in the frame of the enter.
    EXPECT_EQ(Drain(), (Lines{"Zone TriggerEnter Player", "Player TriggerEnter Zone", "Player TriggerEnter Zone"}));
    Frames(2);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "Zone TriggerStay Player"), 2);
    Drain();

    player.transform().SetPosition({5.f, 0.f, 0.f});
    Frames(1);
    EXPECT_EQ(Drain(), (Lines{"Zone TriggerExit Player", "Player TriggerExit Zone", "Player TriggerExit Zone"}));

    // A zone that grows round the player.
    box.size = {12.f, 2.f, 2.f};
    // The zone is now 12 wide and reaches x = 6, round the player at x = 5. Neither object moved,
    // so the enter comes from the size alone.
    Frames(1);
    EXPECT_EQ(Drain(), (Lines{"Zone TriggerEnter Player", "Player TriggerEnter Zone", "Player TriggerEnter Zone"}));
}

TEST_F(PhysicsSystemTest, ADroppedBallLandsAndBothSidesHearIt) {
    GameObject& floor = Floor();
    auto& floorLog = floor.AddComponent<ContactRecorder>();
    GameObject& ball = Ball("Ball", {0.f, 2.f, 0.f});
    auto& ballLog = ball.AddComponent<ContactRecorder>();

    // The centre falls from 2 to 0.5. That takes about 0.55 s, or 28 steps, and ends at roughly
    // 5.4 m/s, which leaves room above the 3 m/s asked for below.
    ASSERT_TRUE(engine.RunUntil([] { return !gLog.empty(); }, 100, 0.02f));
    EXPECT_EQ(Drain(), (Lines{"Floor CollisionEnter Ball", "Ball CollisionEnter Floor"}));
    EXPECT_NEAR(ballLog.lastNormal.y, 1.f, 1e-3f);  // from the floor towards the ball
    EXPECT_NEAR(floorLog.lastNormal.y, -1.f, 1e-3f);
    EXPECT_GT(ballLog.lastRelativeVelocity.y, 3.f);  // the floor rushing up at the falling ball
    EXPECT_LT(floorLog.lastRelativeVelocity.y, -3.f);

    Frames(150);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    const Lines lines = Drain();
    // One stay per side and step, 2 × 150 = 300 lines. The exact total also rules out a ball that
    // bounces off and enters again, and a resting body that stops reporting.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Ball CollisionStay Floor"), 150);
    EXPECT_EQ(lines.size(), 300u);
}

TEST_F(PhysicsSystemTest, HandlersMayTakeObjectsOutOfPlay) {
    GameObject& zone = GameObject::Create("Zone");
    auto& box = zone.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {4.f, 4.f, 4.f};
    zone.AddComponent<Swallower>();
    // Held as Refs because the test asks about B after it was destroyed; its Ref then tests false,
    // where a plain reference would dangle.
    Ref<GameObject> a(&Ball("A", {1.f, 0.f, 0.f}));
    Ref<GameObject> b(&Ball("B", {-1.f, 0.f, 0.f}));
    // Kinematic bodies do not fall, so both balls stay at x = ±1 inside the zone, which reaches to
    // ±2.
    a->GetComponent<Rigidbody>()->isKinematic = true;
    b->GetComponent<Rigidbody>()->isKinematic = true;
    a->AddComponent<ContactRecorder>();
    b->AddComponent<ContactRecorder>();

    Frames(1);
    // A and B are out of play by the time their own side of the contact comes.
    EXPECT_EQ(Drain(), (Lines{"swallow A", "swallow B"}));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b);

    // The deactivated collider's contact ends; the destroyed one has no one left to name.
    Frames(1);
    EXPECT_EQ(Drain(), Lines{"released A"});
    Frames(1);
    EXPECT_EQ(Drain(), Lines{});
}

TEST_F(PhysicsSystemTest, FieldsChangedAtRunTimeReachTheWorld) {
    Floor();
    GameObject& carrier = GameObject::Create("Carrier");
    GameObject& item = GameObject::Create("Item");
    item.transform().SetPosition({0.f, 0.5f, 0.f});
    auto& rb = item.AddComponent<Rigidbody>();
    auto& box = item.AddComponent<BoxCollider>();
    Frames(30);
    EXPECT_NEAR(item.transform().position().y, 0.5f, 0.02f);

    // Picked up: carried as a kinematic trigger without gravity.
    rb.isKinematic = true;
    rb.useGravity = false;
    box.isTrigger = true;
    // With false the local values are kept, and the next line replaces them anyway. The item ends
    // up at the carrier's (3, 0, 0) plus (0, 2, 0), so at (3, 2, 0).
    item.transform().SetParent(&carrier.transform(), false);
    item.transform().SetLocalPosition({0.f, 2.f, 0.f});
    carrier.transform().SetPosition({3.f, 0.f, 0.f});
    // No frame has run since the changes: the first query after a frame reads the new placement by
    // itself.
    const std::vector<Collider*> found = Physics::OverlapSphere({3.f, 2.f, 0.f}, 0.1f);
    EXPECT_EQ(found, std::vector<Collider*>{&box});
    Frames(20);
    // Compared exactly: a kinematic body is placed by its transforms, so 20 steps must not shift
    // it at all.
    EXPECT_EQ(item.transform().position(), glm::vec3(3.f, 2.f, 0.f));
    EXPECT_TRUE(Physics::OverlapSphere({0.f, 0.5f, 0.f}, 0.1f, ~1u).empty());

    // Let go: it falls where it was dropped.
    item.transform().SetParent(nullptr, true);
    rb.isKinematic = false;
    rb.useGravity = true;
    box.isTrigger = false;
    // From y = 2 to rest at 0.5 takes about 28 of these 60 steps. The x of 3 shows that the item
    // fell from the world position it kept when it left its parent.
    Frames(60);
    EXPECT_NEAR(item.transform().position().x, 3.f, 1e-3f);
    EXPECT_NEAR(item.transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsSystemTest, TheLayerMatrixDecidesWhoMeets) {
    Floor(8);
    // the matrix as a scene document asks for it: it applies when its object wakes
    GameObject& settings = GameObject::Create("Physics");
    settings.SetActive(false);
    settings.AddComponent<PhysicsLayers>().ignore = {{8, 9}};
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
    settings.SetActive(true);
    // Asked with the layers swapped: a pair counts in both directions.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    GameObject& ghost = Ball("Ghost", {-3.f, 1.f, 0.f}, 9);
    GameObject& solid = Ball("Solid", {3.f, 1.f, 0.f}, 0);
    // In 1.2 s a free fall covers about 7 m, so the ghost is far below -2, while the ball on layer
    // 0 lands on the same floor.
    Frames(60);
    EXPECT_LT(ghost.transform().position().y, -2.f);
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.02f);

    // Moving an object to an ignored layer lets it drop through.
    solid.SetLayer(9);
    // The ball was lying on the floor, so the new layer has to end a contact that already exists.
    // Falling for 0.6 s takes it about 1.8 m down, well below 0.
    Frames(30);
    EXPECT_LT(solid.transform().position().y, 0.f);
}

TEST_F(PhysicsSystemTest, OverlapSphereFindsCollidersInCreationOrder) {
    GameObject& first = GameObject::Create("first");
    first.transform().SetPosition({1.f, 0.f, 0.f});
    auto& c1 = first.AddComponent<SphereCollider>();
    GameObject& second = GameObject::Create("second");
    second.transform().SetPosition({-1.f, 0.f, 0.f});
    second.SetLayer(5);
    auto& c2 = second.AddComponent<BoxCollider>();
    c2.isTrigger = true;
    GameObject& third = GameObject::Create("third");
    third.transform().SetPosition({0.f, 0.f, 1.f});
    auto& c3 = third.AddComponent<CapsuleCollider>();

    using Found = std::vector<Collider*>;
    EXPECT_EQ(Physics::OverlapSphere({0.f, 0.f, 0.f}, 1.f), (Found{&c1, &c2, &c3}));
    // The mask holds one bit per layer, so 1 << 5 selects only the collider on layer 5. Triggers
    // are found unless the query says Ignore, as the next one does.
    EXPECT_EQ(Physics::OverlapSphere({0.f, 0.f, 0.f}, 1.f, 1u << 5), Found{&c2});
    EXPECT_EQ(Physics::OverlapSphere({0.f, 0.f, 0.f}, 1.f, Physics::AllLayers, QueryTriggerInteraction::Ignore),
              (Found{&c1, &c3}));
    EXPECT_TRUE(Physics::CheckSphere({0.f, 0.f, 0.f}, 1.f, 1u << 5));

    // Disabling takes a collider out at once; moves show from the next frame's first query.
    c1.SetEnabled(false);
    EXPECT_EQ(Physics::OverlapSphere({0.f, 0.f, 0.f}, 1.f), (Found{&c2, &c3}));
    c1.SetEnabled(true);
    Frames(1);
    third.transform().SetPosition({0.f, 0.f, 9.f});
    Frames(1);
    // The first collider left the world and came back, yet it still comes first: the order follows
    // creation and not the time of joining.
    EXPECT_EQ(Physics::OverlapSphere({0.f, 0.f, 0.f}, 1.f), (Found{&c1, &c2}));
}

TEST_F(PhysicsSystemTest, ChildCollidersRideOnTheNearestBody) {
    Floor();
    GameObject& crate = GameObject::Create("Crate");
    crate.transform().SetPosition({0.f, 3.f, 0.f});
    crate.AddComponent<ContactRecorder>();
    for (float x : {-1.f, 1.f}) {
        GameObject& side = GameObject::Create(x < 0 ? "Left" : "Right");
        side.transform().SetParent(&crate.transform(), false);
        side.transform().SetLocalPosition({x, 0.f, 0.f});
        side.AddComponent<BoxCollider>();
    }
    // The body comes after its colliders; they move onto it.
    auto& rb = crate.AddComponent<Rigidbody>();
    // True without a frame in between: adding the body takes over the colliders of its children at
    // once.
    EXPECT_EQ(crate.transform().GetChild(0)->gameObject().GetComponent<BoxCollider>()->attachedRigidbody(), &rb);

    ASSERT_TRUE(engine.RunUntil([] { return !gLog.empty(); }, 100, 0.02f));
    // The body's object hears the contacts of its colliders.
    EXPECT_EQ(Drain(), (Lines{"Crate CollisionEnter Floor", "Crate CollisionEnter Floor"}));
    Frames(100);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    // Both sides land together, so the crate must not tip. A tilt would mean that the children's
    // offsets had reached the body wrongly.
    EXPECT_NEAR(glm::angle(crate.transform().rotation()), 0.f, 1e-3f);
}

TEST_F(PhysicsSystemTest, CollidersStayWhereTheyAreWhenTheBodyGoes) {
    GameObject& crate = GameObject::Create("Crate");
    crate.transform().SetPosition({4.f, 0.f, 0.f});
    auto& rb = crate.AddComponent<Rigidbody>();
    // Without gravity the crate stays at its height, so the queries can use fixed points.
    rb.useGravity = false;
    auto& box = crate.AddComponent<BoxCollider>();
    box.center = {0.f, 2.f, 0.f};
    box.size = {0.5f, 0.5f, 0.5f};
    Frames(1);
    EXPECT_EQ(Physics::OverlapSphere({4.f, 2.f, 0.f}, 0.1f), std::vector<Collider*>{&box});

    // A body switched off, then back on, then gone.
    rb.SetEnabled(false);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    Frames(1);
    EXPECT_EQ(Physics::OverlapSphere({4.f, 2.f, 0.f}, 0.1f), std::vector<Collider*>{&box});
    // The collider's centre is 2 above the crate. Adding that offset twice when it leaves the body
    // would put it at y = 4, where nothing may be found.
    EXPECT_TRUE(Physics::OverlapSphere({4.f, 4.f, 0.f}, 0.3f).empty());
    rb.SetEnabled(true);
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    Destroy(rb);
    Frames(2);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics::OverlapSphere({4.f, 2.f, 0.f}, 0.1f), std::vector<Collider*>{&box});
    EXPECT_TRUE(Physics::OverlapSphere({4.f, 4.f, 0.f}, 0.3f).empty());
}

TEST_F(PhysicsSystemTest, RaycastSkipsTheIgnoreRaycastLayerByDefault) {
    GameObject& near = GameObject::Create("near");
    near.SetLayer(Physics::IgnoreRaycastLayer);
    near.transform().SetPosition({0.f, 0.f, 2.f});
    near.AddComponent<BoxCollider>();
    GameObject& far = GameObject::Create("far");
    far.transform().SetPosition({0.f, 0.f, 6.f});
    auto& farBox = far.AddComponent<BoxCollider>();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit));
    EXPECT_EQ(hit.collider, &farBox);
    EXPECT_EQ(hit.transform(), &far.transform());
    // The box is 1 m wide and centred at z = 6, so its near face is at 5.5.
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    // Naming the layers replaces the default mask, so the nearer box on the ignored layer is now
    // hit first.
    EXPECT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit, 10.f, Physics::AllLayers));
    EXPECT_EQ(hit.collider->name(), "near");
    EXPECT_FALSE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 1.f, 0.f}));
}

TEST_F(PhysicsSystemTest, MeshCollidersHoldBodiesUp) {
    GameObject& ground = GameObject::Create("Ground");
    ground.transform().SetLocalScale({2.f, 1.f, 2.f});
    auto& mesh = ground.AddComponent<MeshCollider>();
    mesh.vertices = {{-5.f, 0.f, -5.f}, {-5.f, 0.f, 5.f}, {5.f, 0.f, 5.f}, {5.f, 0.f, -5.f}};
    // Both triangles are wound so that their right-hand normals point up, towards the ball.
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    // Comes after both lists are filled, since assigning the plain fields does not announce the
    // new mesh.
    mesh.MeshChanged();
    GameObject& ball = Ball("Ball", {8.f, 2.f, 0.f});  // beyond the unscaled mesh, on the scaled one
    Frames(100);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

// Placements are read again only when something on the way to the root changed: every kind of
// change must still reach the world.
TEST_F(PhysicsSystemTest, QueriesSeeEveryKindOfMoveAboveACollider) {
    GameObject& root = GameObject::Create("Root");
    GameObject& arm = GameObject::Create("Arm");
    arm.transform().SetParent(&root.transform(), false);
    GameObject& post = GameObject::Create("Post");
    post.transform().SetParent(&arm.transform(), false);
    auto& box = post.AddComponent<BoxCollider>();
    box.size = {0.5f, 0.5f, 0.5f};
    Frames(1);
    // A small probe: with the box reaching 0.25 from its centre and the probe 0.1, a hit means the
    // box really is at that point.
    auto at = [](glm::vec3 p) { return Physics::OverlapSphere(p, 0.1f); };
    const std::vector<Collider*> justBox{&box};
    EXPECT_EQ(at({0.f, 0.f, 0.f}), justBox);

    root.transform().SetPosition({5.f, 0.f, 0.f});  // two levels up
    Frames(1);
    EXPECT_EQ(at({5.f, 0.f, 0.f}), justBox);
    EXPECT_TRUE(at({0.f, 0.f, 0.f}).empty());

    arm.transform().SetLocalEulerAngles({0.f, 90.f, 0.f});
    post.transform().SetLocalPosition({0.f, 0.f, 2.f});  // turned with the arm: +z becomes +x
    Frames(1);
    // The arm's quarter turn about y carries the post's local (0, 0, 2) to (2, 0, 0), and the root
    // adds 5, which gives x = 7.
    EXPECT_EQ(at({7.f, 0.f, 0.f}), justBox);

    box.center = {0.f, 3.f, 0.f};  // a field, not a transform
    Frames(1);
    EXPECT_EQ(at({7.f, 3.f, 0.f}), justBox);

    GameObject& other = GameObject::Create("Other");
    other.transform().SetPosition({-4.f, 0.f, 0.f});
    arm.transform().SetParent(&other.transform(), false);  // a new parent, same local values
    Frames(1);
    // The arm keeps its turn and its zero offset under the new parent, so x is -4 + 2 = -2. The
    // height of 3 still comes from the collider's centre.
    EXPECT_EQ(at({-2.f, 3.f, 0.f}), justBox);

    // A body added above it later carries it; moved between steps, a ray sees it at once.
    auto& rb = other.AddComponent<Rigidbody>();
    rb.isKinematic = true;
    Frames(1);
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    other.transform().SetPosition({-4.f, 0.f, 10.f});
    engine.Tick(0.001f);  // no fixed step in this frame
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-2.f, 10.f, 10.f}, {0.f, -1.f, 0.f}, hit, 20.f));
    EXPECT_EQ(hit.collider, &box);
    // The box followed the body to (-2, 3, 10). Its top is 0.25 above its centre, so the ray from
    // above meets it at y = 3.25.
    EXPECT_NEAR(hit.point.y, 3.25f, 1e-3f);
}

TEST(PhysicsSystemShared, InstallsItselfAndStartsFreshWithEachEngine) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Engine engine;
        // No system was added to this engine. The first query still works and finds an empty
        // world, in the second round too, so nothing is carried over from the engine before.
        EXPECT_TRUE(Physics::OverlapSphere({0.f, 0.f, 0.f}, 1.f).empty());
        GameObject::Create("box").AddComponent<BoxCollider>();
        // The box is found without a single frame having run, and only one is counted in either
        // round.
        EXPECT_EQ(Physics::OverlapSphere({0.f, 0.f, 0.f}, 1.f).size(), 1u);
        EXPECT_NE(engine.FindSystem<PhysicsSystem>(), nullptr);
        EXPECT_FLOAT_EQ(Physics::gravity().y, -9.81f);
    }
}

}  // namespace
}  // namespace engine
