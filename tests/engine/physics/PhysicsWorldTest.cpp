/*
 * Exercises PhysicsWorld from outside: each test builds a small scene, advances it in fixed steps
 * and compares the queued contact events, body state or query answers with figures worked out by
 * hand. The fixture holds the one world its tests work on; Make and Ground fill it, and Step
 * followed by Drain turns its events into short strings such as "Enter:Trigger:1-2". User ids are
 * given in creation order in most scenes, so the expected strings and id lists also pin the order
 * of results. Events pile up until taken, so what a Drain returns depends on the calls since the
 * previous one. Table tests call Reset for each row, which makes handles from earlier rows
 * useless.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Step length in seconds. Many expected figures are derived from it, such as 0.05 m per step
// giving 2.5 m/s, so changing it means working those out again.
constexpr float kDt = 0.02f;

// A world without gravity, so bodies stay where a test puts them.
class PhysicsWorldTest : public ::testing::Test {
protected:
    // A new world starts with gravity of -9.81 along y, so it has to be cleared here; tests that
    // need a fall set it again themselves.
    PhysicsWorldTest() { world.SetGravity(glm::vec3(0.f)); }

    // A fresh world in place, for tables whose rows must not see each other.
    void Reset(glm::vec3 gravity = glm::vec3(0.f)) {
        // Ends the old world and builds a new one in the same storage, so the member stays usable
        // and the fixture's own teardown destroys the replacement. The two lines belong together:
        // leaving out the second would have the fixture destroy a dead object. Ids made before
        // this call belong to the old world and must not be used afterwards.
        world.~PhysicsWorld();
        new (&world) PhysicsWorld();
        // The rebuilt world has default gravity again, so it is set on every reset, also when the
        // caller wants none.
        world.SetGravity(gravity);
    }

    // A collider of `kind`: static, or on a new body of that kind.
    ColliderId Make(BodyKind kind, bool trigger, glm::vec3 at, std::uint64_t user,
                    ColliderShape shape = BoxShape{{0.5f, 0.5f, 0.5f}}) {
        // The collider and its new body both get `at`. For an attached collider the place comes
        // from the body, so the two do not add up: a dynamic box made at (3, 1, 0) has its centre
        // at (3, 1, 0). The body's id is not returned; callers get it through AttachedBody.
        ColliderDesc d;
        d.shape = std::move(shape);
        d.isTrigger = trigger;
        d.userId = user;
        d.position = at;
        // A static collider is one without a body, so for that kind the body handle keeps its
        // default.
        if (kind != BodyKind::Static) {
            BodyDesc b;
            // Only the kinematic flag separates the two body kinds here; mass, drag and the rest
            // keep the BodyDesc defaults.
            b.isKinematic = kind == BodyKind::Kinematic;
            b.position = at;
            d.body = world.CreateBody(b);
        }
        return world.CreateCollider(d);
    }

    // A 10 x 10 mesh floor at y -2, on layer 5.
    void Ground(std::uint64_t user) {
        // The corners run so that both triangles, 0-1-2 and 0-2-3, wind towards +Y. The ray test
        // relies on that when it expects the ground's normal to point up.
        std::vector<glm::vec3> quad = {{-5.f, 0.f, -5.f}, {-5.f, 0.f, 5.f}, {5.f, 0.f, 5.f}, {5.f, 0.f, -5.f}};
        ColliderDesc ground;
        ground.shape = MeshShape{quad, {0, 1, 2, 0, 2, 3}};
        ground.position = {0.f, -2.f, 0.f};
        ground.userId = user;
        // A layer of its own lets ray tests pick the ground with the mask 1 << 5 or leave it out
        // with the complement.
        ground.layer = 5;
        world.CreateCollider(ground);
    }

    // "Enter:Trigger:1-2" lines, the user ids in event order.
    std::vector<std::string> Drain() {
        // Taking the events also empties the queue, so a second Drain without a step or an ending
        // call in between gives nothing. The strings keep the queue's order and each pair's A-B
        // order, and the tests compare both.
        std::vector<std::string> out;
        for (const ContactEvent& e : world.TakeEvents()) {
            const char* phase = e.phase == ContactPhase::Enter  ? "Enter"
                                : e.phase == ContactPhase::Stay ? "Stay"
                                                                : "Exit";
            const char* kind = e.kind == ContactKind::Trigger ? "Trigger" : "Collision";
            out.push_back(std::string(phase) + ":" + kind + ":" + std::to_string(e.userA) + "-" +
                          std::to_string(e.userB));
        }
        return out;
    }

    // The result also holds events queued before this step and not yet drained, so tests that care
    // about an earlier call drain first.
    std::vector<std::string> StepAndDrain() {
        world.Step(kDt);
        return Drain();
    }

    // Shared by all helpers and replaced in place by Reset; it is the same object by address for
    // the whole test.
    PhysicsWorld world;
};

using Lines = std::vector<std::string>;

// --- which pairs report what ---

struct PairCase {
    BodyKind kindA;
    bool triggerA;
    BodyKind kindB;
    bool triggerB;
    // Holds the kind only; the test adds the "Enter:" phase and the ":1-2" ids around it.
    const char* expected;  // "" for nothing
};

// Names a row in failure output, for instance "static trigger vs dynamic solid".
std::string Describe(const PairCase& c) {
    auto side = [](BodyKind k, bool t) {
        std::string s = k == BodyKind::Static ? "static" : k == BodyKind::Kinematic ? "kinematic" : "dynamic";
        return s + (t ? " trigger" : " solid");
    };
    return side(c.kindA, c.triggerA) + " vs " + side(c.kindB, c.triggerB);
}

TEST_F(PhysicsWorldTest, PairsReportAsTheTableSays) {
    using K = BodyKind;
    // Three kinds, solid or trigger, make six sorts of collider and so 6 * 7 / 2 = 21 unordered
    // pairs, each listed once. The rule behind the rows: two statics report nothing; otherwise a
    // trigger on either side makes it a Trigger; two solids report a Collision only if one of them
    // is dynamic.
    const PairCase cases[] = {
        {K::Static, false, K::Static, false, ""},
        {K::Static, false, K::Static, true, ""},
        {K::Static, true, K::Static, true, ""},
        {K::Static, false, K::Kinematic, false, ""},
        {K::Static, false, K::Kinematic, true, "Trigger"},
        {K::Static, true, K::Kinematic, false, "Trigger"},
        {K::Static, true, K::Kinematic, true, "Trigger"},
        {K::Static, false, K::Dynamic, false, "Collision"},
        {K::Static, false, K::Dynamic, true, "Trigger"},
        {K::Static, true, K::Dynamic, false, "Trigger"},
        {K::Static, true, K::Dynamic, true, "Trigger"},
        {K::Kinematic, false, K::Kinematic, false, ""},
        {K::Kinematic, false, K::Kinematic, true, "Trigger"},
        {K::Kinematic, true, K::Kinematic, true, "Trigger"},
        {K::Kinematic, false, K::Dynamic, false, "Collision"},
        {K::Kinematic, false, K::Dynamic, true, "Trigger"},
        {K::Kinematic, true, K::Dynamic, false, "Trigger"},
        {K::Kinematic, true, K::Dynamic, true, "Trigger"},
        {K::Dynamic, false, K::Dynamic, false, "Collision"},
        {K::Dynamic, false, K::Dynamic, true, "Trigger"},
        {K::Dynamic, true, K::Dynamic, true, "Trigger"},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(Describe(c));
        // Without a fresh world the colliders of earlier rows would still sit at the same spot and
        // add their own events.
        Reset();
        Make(c.kindA, c.triggerA, {0.f, 0.f, 0.f}, 1);
        Make(c.kindB, c.triggerB, {0.6f, 0.f, 0.f}, 2);  // overlapping by 0.4
        const std::string expected = c.expected;
        // First comes the behaviour of a real step: collider 1 was made first, so it is expected
        // as side A.
        EXPECT_EQ(StepAndDrain(), expected.empty() ? Lines{} : Lines{"Enter:" + expected + ":1-2"});

        // The same table is then put to the rule function by itself, in both argument orders,
        // since a pair has no natural first side. An empty result means the pair reports nothing
        // and is matched with the empty string.
        const auto fn = PhysicsWorld::PairReport(c.kindA, c.triggerA, c.kindB, c.triggerB);
        const auto swapped = PhysicsWorld::PairReport(c.kindB, c.triggerB, c.kindA, c.triggerA);
        EXPECT_EQ(fn, swapped);
        EXPECT_EQ(fn ? std::string(*fn == ContactKind::Trigger ? "Trigger" : "Collision") : std::string(), expected);
    }
}

TEST_F(PhysicsWorldTest, LayerMasksMustAcceptEachOtherBothWays) {
    struct Case {
        std::uint32_t maskA, maskB;
        bool reports;
    };
    // A ends up on layer 3 and B on layer 4. A pair reports only if A's mask has bit 4 and B's
    // mask has bit 3, so the third row fails although A accepts everything: B's mask holds bit 4
    // alone.
    const Case cases[] = {
        {kAllLayers, kAllLayers, true},
        {kAllLayers & ~(1u << 4), kAllLayers, false},  // A ignores B's layer 4
        {kAllLayers, 1u << 4, false},                  // B meets only its own layer, A is on 3
        {1u << 4, 1u << 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.maskA) + " / " + std::to_string(c.maskB));
        Reset();
        // A static trigger against a dynamic solid would report by kind, so a missing event here
        // can only come from the masks.
        const ColliderId a = Make(BodyKind::Static, true, {0.f, 0.f, 0.f}, 1);
        const ColliderId b = Make(BodyKind::Dynamic, false, {0.5f, 0.f, 0.f}, 2);
        world.SetLayer(a, 3);
        world.SetMask(a, c.maskA);
        world.SetLayer(b, 4);
        world.SetMask(b, c.maskB);
        EXPECT_EQ(StepAndDrain(), c.reports ? Lines{"Enter:Trigger:1-2"} : Lines{});
    }
}

TEST_F(PhysicsWorldTest, ExcludedLayersPassThroughEachOther) {
    world.SetGravity({0.f, -9.81f, 0.f});
    ColliderDesc floor;
    // Half height 0.5 around y -0.5 puts the top of the floor at y 0.
    floor.shape = BoxShape{{5.f, 0.5f, 5.f}};
    floor.position = {0.f, -0.5f, 0.f};
    floor.layer = 1;
    // Only the floor refuses: the falling sphere keeps its default mask, so one side's refusal
    // must be enough.
    floor.mask = ~(1u << 2);
    world.CreateCollider(floor);
    BodyDesc bd;
    bd.position = {0.f, 1.f, 0.f};
    const BodyId ghost = world.CreateBody(bd);
    ColliderDesc cd;
    cd.body = ghost;
    cd.shape = SphereShape{0.5f};
    cd.layer = 2;
    world.CreateCollider(cd);

    // 60 steps are 1.2 s, in which free fall covers about 7 m. A sphere stopped by the floor would
    // stay near y 0.5, so -2 tells the two apart with room to spare.
    for (int i = 0; i < 60; ++i) world.Step(kDt);
    EXPECT_LT(world.Position(ghost).y, -2.f);
    // Nothing was drained during the fall, so this covers all 60 steps: an excluded pair must not
    // report a contact either.
    EXPECT_TRUE(world.TakeEvents().empty());
}

// --- enter, stay, exit ---

TEST_F(PhysicsWorldTest, EnterOnceStayEveryStepExitOnce) {
    // The trigger has radius 1 and the mover 0.25, so they touch while their centres are less than
    // 1.25 apart: 0.5 is inside, 5 is well outside.
    Make(BodyKind::Static, true, {0.f, 0.f, 0.f}, 1, SphereShape{1.f});
    const ColliderId mover = Make(BodyKind::Dynamic, false, {0.5f, 0.f, 0.f}, 2, SphereShape{0.25f});

    EXPECT_EQ(StepAndDrain(), Lines{"Enter:Trigger:1-2"});
    EXPECT_EQ(StepAndDrain(), Lines{"Stay:Trigger:1-2"});
    EXPECT_EQ(StepAndDrain(), Lines{"Stay:Trigger:1-2"});

    // A jump between steps is noticed by the next step, which reports the Exit once; the step
    // after that has nothing left to say.
    world.SetPosition(world.AttachedBody(mover), {5.f, 0.f, 0.f});
    EXPECT_EQ(StepAndDrain(), Lines{"Exit:Trigger:1-2"});
    EXPECT_EQ(StepAndDrain(), Lines{});

    // Coming back counts as a new contact, so it starts with Enter again and not with Stay.
    world.SetPosition(world.AttachedBody(mover), {0.f, 0.5f, 0.f});
    EXPECT_EQ(StepAndDrain(), Lines{"Enter:Trigger:1-2"});
}

// A box trigger meets a turned box only where the boxes really overlap: here every face of the
// two leaves them overlapping, and only an edge against an edge parts them.
TEST_F(PhysicsWorldTest, BoxTriggersMeetTurnedBoxesOnlyWhereTheyOverlap) {
    Make(BodyKind::Static, true, {0.f, 0.f, 0.f}, 1);
    // Starts far off, so the first row's position is the first one that could matter.
    const ColliderId turned = Make(BodyKind::Kinematic, false, {0.f, 5.f, 5.f}, 2);
    const BodyId body = world.AttachedBody(turned);
    // Turned about Z first, then about X. That points one of its edges at the trigger's edge along
    // X, which the first row needs.
    const glm::quat tilt =
        glm::angleAxis(glm::radians(45.f), glm::vec3(1, 0, 0)) * glm::angleAxis(glm::radians(45.f), glm::vec3(0, 0, 1));
    // The rows run in order in one world, and each expectation builds on the contact state left by
    // the row before; they cannot be reordered alone. In the first row the centres are 1.3 apart
    // along Y while the half widths sum to 0.5 + 0.854 = 1.354, so that face axis shows an
    // overlap. Along the diagonal (0, 1, 1) they are 1.838 apart against 0.707 + 0.707 = 1.414,
    // which leaves the 0.42 gap.
    const struct {
        glm::vec3 at;
        Lines expected;
    } steps[] = {
        {{0.f, 1.3f, 1.3f}, {}},  // edge to edge, 0.42 apart
        {{0.f, 0.8f, 0.8f}, {"Enter:Trigger:1-2"}},
        {{0.f, 0.f, 0.6f}, {"Stay:Trigger:1-2"}},
        {{0.f, 1.3f, 1.3f}, {"Exit:Trigger:1-2"}},
        {{0.f, 0.f, 1.6f}, {}},  // the faces part them
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.at.y);
        // Position and tilt are given anew in each row, so the turn stays the same while only the
        // place changes.
        world.Move(body, step.at, tilt);
        EXPECT_EQ(StepAndDrain(), step.expected);
    }
}

TEST_F(PhysicsWorldTest, EventsQueueUntilDrained) {
    Make(BodyKind::Static, true, {0.f, 0.f, 0.f}, 1);
    Make(BodyKind::Dynamic, false, {0.5f, 0.f, 0.f}, 2);
    // Two steps without a drain: the queue must keep the events of both, the older first.
    world.Step(kDt);
    world.Step(kDt);
    EXPECT_EQ(Drain(), (Lines{"Enter:Trigger:1-2", "Stay:Trigger:1-2"}));
    EXPECT_TRUE(world.PendingEvents().empty());
}

TEST_F(PhysicsWorldTest, EventsComeInCreationOrderOfThePairs) {
    // The zone is large enough for all three small spheres, and these are too far from each other
    // to touch, so each step gives exactly three lines.
    const ColliderId zone = Make(BodyKind::Static, true, {0.f, 0.f, 0.f}, 1, SphereShape{2.f});
    Make(BodyKind::Dynamic, false, {1.f, 0.f, 0.f}, 2, SphereShape{0.2f});
    Make(BodyKind::Dynamic, false, {-1.f, 0.f, 0.f}, 3, SphereShape{0.2f});
    Make(BodyKind::Dynamic, false, {0.f, 1.f, 0.f}, 4, SphereShape{0.2f});
    // The first round gives Enter and the later ones Stay. Only the ids are compared, as the order
    // has to hold whatever the phase.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Lines lines = StepAndDrain();
        // Must stop the test on a wrong count, because the lines are indexed right after.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_NE(lines[0].find(":1-2"), std::string::npos);
        EXPECT_NE(lines[1].find(":1-3"), std::string::npos);
        EXPECT_NE(lines[2].find(":1-4"), std::string::npos);
    }
    (void)zone;
}

TEST_F(PhysicsWorldTest, DisablingAColliderEndsItsContactsAtOnce) {
    const ColliderId zone = Make(BodyKind::Static, true, {0.f, 0.f, 0.f}, 1);
    const ColliderId body = Make(BodyKind::Dynamic, false, {0.5f, 0.f, 0.f}, 2);
    Make(BodyKind::Static, true, {1.0f, 0.f, 0.f}, 3);
    // The moving box spans x 0 to 1 and reaches into both triggers. The triggers also meet at x
    // 0.5, but two statics report nothing.
    EXPECT_EQ(StepAndDrain(), (Lines{"Enter:Trigger:1-2", "Enter:Trigger:2-3"}));

    // Waiting for the next step would be too late for callers, so the Exit must already be queued
    // when the call returns. The contact with the other trigger goes on undisturbed.
    world.SetEnabled(zone, false);
    EXPECT_EQ(Drain(), Lines{"Exit:Trigger:1-2"});  // queued by the call, before any step
    EXPECT_EQ(StepAndDrain(), Lines{"Stay:Trigger:2-3"});
    // The probe covers x -0.45 to -0.35, where only the disabled zone lies; the moving box starts
    // at 0. Disabled colliders are thus left out of queries too.
    EXPECT_TRUE(world.OverlapSphere({-0.4f, 0.f, 0.f}, 0.05f).empty());

    // Enabling does not resume the old contact: the pair enters anew. The lines follow the order
    // of the pairs, not of the phases, so the Enter comes before the Stay.
    world.SetEnabled(zone, true);
    EXPECT_EQ(StepAndDrain(), (Lines{"Enter:Trigger:1-2", "Stay:Trigger:2-3"}));

    // The solid collider of a body: the same.
    world.SetEnabled(body, false);
    EXPECT_EQ(Drain(), (Lines{"Exit:Trigger:1-2", "Exit:Trigger:2-3"}));
    EXPECT_EQ(StepAndDrain(), Lines{});

    // Destroying ends contacts too.
    world.SetEnabled(body, true);
    EXPECT_EQ(StepAndDrain(), (Lines{"Enter:Trigger:1-2", "Enter:Trigger:2-3"}));
    // The ids taken from the zone must still appear in its Exit event, although the collider
    // itself is gone.
    world.DestroyCollider(zone);
    EXPECT_EQ(Drain(), Lines{"Exit:Trigger:1-2"});
    EXPECT_EQ(StepAndDrain(), Lines{"Stay:Trigger:2-3"});
}

TEST_F(PhysicsWorldTest, ChangingTheKindOfAPairEndsOneContactAndStartsTheOther) {
    // The carried item: solid on the floor, then a kinematic trigger, then solid again.
    Make(BodyKind::Static, false, {0.f, 0.f, 0.f}, 1, BoxShape{{2.f, 0.5f, 2.f}});
    // The floor's top is at 0.5 and the item's underside at 0.95 - 0.5 = 0.45, so they overlap by
    // 0.05 without needing gravity.
    const ColliderId item = Make(BodyKind::Dynamic, false, {0.f, 0.95f, 0.f}, 2);
    EXPECT_EQ(StepAndDrain(), Lines{"Enter:Collision:1-2"});

    // Both changes are made before the next step, so it sees one switch from solid and dynamic to
    // trigger and kinematic. The pair never stops overlapping, yet its contact changes kind: the
    // new one enters and the old one exits in the same step, in that order.
    world.SetTrigger(item, true);
    world.SetKinematic(world.AttachedBody(item), true);
    EXPECT_EQ(StepAndDrain(), (Lines{"Enter:Trigger:1-2", "Exit:Collision:1-2"}));

    // Solid again but still kinematic against a static, a pair that reports nothing, so the
    // trigger contact ends and no other begins until the item is dynamic again.
    world.SetTrigger(item, false);
    EXPECT_EQ(StepAndDrain(), Lines{"Exit:Trigger:1-2"});  // kinematic vs static: nothing
    world.SetKinematic(world.AttachedBody(item), false);
    EXPECT_EQ(StepAndDrain(), Lines{"Enter:Collision:1-2"});
}

TEST_F(PhysicsWorldTest, CollisionEventsCarryTheContact) {
    world.SetGravity({0.f, -9.81f, 0.f});
    // The top of this floor is at y 0, where the contact point is expected.
    Make(BodyKind::Static, false, {0.f, -0.5f, 0.f}, 1, BoxShape{{5.f, 0.5f, 5.f}});
    // The ball's underside starts 0.1 above the floor. At 3 m/s it covers 0.06 per step, so it
    // lands within a few steps and the limit of ten is generous.
    const ColliderId ball = Make(BodyKind::Dynamic, false, {0.f, 0.6f, 0.f}, 2, SphereShape{0.5f});
    world.SetVelocity(world.AttachedBody(ball), {0.f, -3.f, 0.f});
    std::vector<ContactEvent> enters;
    // Stops at the first Enter and copies the event out, since the batch taken from the world
    // lasts only for the inner loop.
    for (int i = 0; i < 10 && enters.empty(); ++i) {
        world.Step(kDt);
        for (const ContactEvent& e : world.TakeEvents())
            if (e.phase == ContactPhase::Enter) enters.push_back(e);
    }
    // Guards the access to the first element below: a ball that never lands must fail here.
    ASSERT_EQ(enters.size(), 1u);
    const ContactEvent& e = enters[0];
    EXPECT_EQ(e.kind, ContactKind::Collision);
    EXPECT_EQ(e.userA, 1u);
    // From b (the ball) towards a (the floor): down.
    EXPECT_NEAR(e.normal.y, -1.f, 1e-3f);
    EXPECT_NEAR(e.point.y, 0.f, 0.05f);
    // The floor's velocity minus the ball's as it hit, not after the bounce was solved.
    EXPECT_GT(e.relativeVelocity.y, 1.f);
}

// --- bodies ---

TEST_F(PhysicsWorldTest, ADroppedSphereComesToRestOnTheFloor) {
    // Checked on a separate world, because the fixture has already cleared its own gravity.
    EXPECT_EQ(PhysicsWorld().Gravity(), glm::vec3(0.f, -9.81f, 0.f));  // the default
    std::vector<glm::vec3> quad = {{-5.f, 0.f, -5.f}, {-5.f, 0.f, 5.f}, {5.f, 0.f, 5.f}, {5.f, 0.f, -5.f}};
    const ColliderShape floors[] = {BoxShape{{5.f, 0.5f, 5.f}}, MeshShape{quad, {0, 1, 2, 0, 2, 3}}};
    // Paired by index with the shapes above. The box centre is half a metre down and the mesh lies
    // in its own plane, so both surfaces are at y 0 and the same figures serve for both.
    const glm::vec3 floorAt[] = {{0.f, -0.5f, 0.f}, {0.f, 0.f, 0.f}};
    for (int f = 0; f < 2; ++f) {
        SCOPED_TRACE(f == 0 ? "box floor" : "mesh floor");
        Reset({0.f, -9.81f, 0.f});
        const ColliderId floor = Make(BodyKind::Static, false, floorAt[f], 1, floors[f]);
        const ColliderId ball = Make(BodyKind::Dynamic, false, {0.f, 3.f, 0.f}, 2, SphereShape{0.5f});
        const BodyId body = world.AttachedBody(ball);

        int enters = 0, exits = 0;
        // 200 steps are 4 s. The 2.5 m drop takes about 0.7 s, and the rest of the time is for
        // settling and falling asleep.
        for (int i = 0; i < 200; ++i) {
            world.Step(kDt);
            for (const ContactEvent& e : world.TakeEvents()) {
                // Adds 1 for each matching event. A single Enter and no Exit over the whole run
                // means the contact does not flicker while the ball settles.
                enters += e.phase == ContactPhase::Enter;
                exits += e.phase == ContactPhase::Exit;
            }
        }
        // At rest the centre is one radius above the surface.
        EXPECT_NEAR(world.Position(body).y, 0.5f, 0.02f);
        EXPECT_LT(glm::length(world.Velocity(body)), 0.05f);
        EXPECT_EQ(enters, 1);
        EXPECT_EQ(exits, 0);
        // Asleep, and still touching, so every step reports it.
        EXPECT_TRUE(world.IsSleeping(body));
        EXPECT_EQ(StepAndDrain(), Lines{"Stay:Collision:1-2"});

        // Taking the floor away wakes the sleeper.
        world.DestroyCollider(floor);
        EXPECT_EQ(Drain(), Lines{"Exit:Collision:1-2"});
        // Ten steps are 0.2 s. If each step raises the speed before moving, the fall is 9.81 *
        // 0.0004 * 55 = 0.216, from 0.5 to about 0.28. The bound of 0.3 leaves little slack, so
        // fewer steps would not do.
        for (int i = 0; i < 10; ++i) world.Step(kDt);
        EXPECT_LT(world.Position(body).y, 0.3f);
    }
}

TEST_F(PhysicsWorldTest, ForceModesScaleByMassAndTime) {
    struct Case {
        ForceMode mode;
        float beforeStep;  // x velocity right after AddForce
        float afterStep;
    };
    // mass 2, push of 10 along x, one step of 0.02 s
    const Case cases[] = {
        {ForceMode::Impulse, 5.f, 5.f},
        {ForceMode::VelocityChange, 10.f, 10.f},
        {ForceMode::Force, 0.f, 0.1f},
        {ForceMode::Acceleration, 0.f, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Reset();
        BodyDesc bd;
        bd.mass = 2.f;
        bd.angularDrag = 0.f;
        const BodyId body = world.CreateBody(bd);
        ColliderDesc cd;
        cd.body = body;
        world.CreateCollider(cd);
        world.AddForce(body, {10.f, 0.f, 0.f}, c.mode);
        // Read before stepping, to tell the immediate modes from those that are gathered for the
        // next step.
        EXPECT_NEAR(world.Velocity(body).x, c.beforeStep, 1e-5f);
        world.Step(kDt);
        EXPECT_NEAR(world.Velocity(body).x, c.afterStep, 1e-5f);
        world.Step(kDt);  // forces last one step only
        EXPECT_NEAR(world.Velocity(body).x, c.afterStep, 1e-5f);
    }
}

TEST_F(PhysicsWorldTest, TorqueAndFrozenRotation) {
    BodyDesc bd;
    // Without this the spin could lose some of its 3 rad/s during the step and miss the tight
    // bound below.
    bd.angularDrag = 0.f;
    const BodyId spinning = world.CreateBody(bd);
    // The same description is changed and used again, so the second body differs only in its
    // constraint and its place, 5 m off so that the two cannot touch.
    bd.constraints = BodyConstraints::FreezeRotation;
    bd.position = {5.f, 0.f, 0.f};
    const BodyId frozen = world.CreateBody(bd);
    for (BodyId b : {spinning, frozen}) {
        ColliderDesc cd;
        cd.body = b;
        world.CreateCollider(cd);
        // VelocityChange leaves inertia out, so the expected spin is simply the 3 rad/s given.
        world.AddTorque(b, {0.f, 3.f, 0.f}, ForceMode::VelocityChange);
    }
    world.Step(kDt);
    EXPECT_NEAR(world.AngularVelocity(spinning).y, 3.f, 1e-4f);
    // Exactly zero, not merely small: the freeze has to drop the torque altogether.
    EXPECT_EQ(world.AngularVelocity(frozen), glm::vec3(0.f));
    EXPECT_NEAR(glm::angle(world.Rotation(frozen)), 0.f, 1e-6f);
    // 3 rad/s for 0.02 s is a turn of 0.06 rad.
    EXPECT_GT(glm::angle(world.Rotation(spinning)), 0.05f);
}

TEST_F(PhysicsWorldTest, DragSlowsPerSecond) {
    BodyDesc bd;
    bd.drag = 5.f;
    bd.velocity = {1.f, 0.f, 0.f};
    // No collider is attached; a bare body must still be integrated.
    const BodyId body = world.CreateBody(bd);
    world.Step(kDt);
    EXPECT_NEAR(world.Velocity(body).x, 0.9f, 1e-5f);  // 1 - 5 * 0.02
    // The plain factor would be 1 - 100 * 0.02 = -1 and turn the body around, so it has to stop at
    // 0.
    world.SetDrag(body, 100.f);                        // never reverses
    world.Step(kDt);
    EXPECT_EQ(world.Velocity(body).x, 0.f);
}

TEST_F(PhysicsWorldTest, GravityCanBeSwitchedOffPerBody) {
    world.SetGravity({0.f, -9.81f, 0.f});
    BodyDesc bd;
    const BodyId falling = world.CreateBody(bd);
    bd.useGravity = false;
    const BodyId floating = world.CreateBody(bd);
    // 0.2 s of fall is roughly 0.2 m, twice the bound. The other body has nothing acting on it and
    // is compared exactly.
    for (int i = 0; i < 10; ++i) world.Step(kDt);
    EXPECT_LT(world.Position(falling).y, -0.1f);
    EXPECT_EQ(world.Position(floating).y, 0.f);
    // Takes effect from the next step on, for a body that already exists.
    world.SetUseGravity(floating, true);
    world.Step(kDt);
    EXPECT_LT(world.Velocity(floating).y, 0.f);
}

TEST_F(PhysicsWorldTest, KinematicMoveImpliesVelocityAndPushes) {
    const ColliderId pusher = Make(BodyKind::Kinematic, false, {0.f, 0.f, 0.f}, 1);
    // The boxes' faces start 0.05 apart, so the pusher arrives after about one step and then
    // pushes for the rest of its way.
    const ColliderId box = Make(BodyKind::Dynamic, false, {1.05f, 0.f, 0.f}, 2);
    const BodyId k = world.AttachedBody(pusher);
    for (int i = 1; i <= 20; ++i) {
        // The targets are computed from the loop index, so rounding does not build up and the last
        // one is exactly where the position check expects it.
        world.Move(k, {0.05f * static_cast<float>(i), 0.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
        world.Step(kDt);
    }
    EXPECT_NEAR(world.Velocity(k).x, 2.5f, 1e-3f);  // 0.05 per 0.02 s
    EXPECT_NEAR(world.Position(k).x, 1.f, 1e-5f);
    // The pusher ends at 1, so a box in front of it has its centre at about 2. The bound allows
    // 0.1 of sinking in.
    EXPECT_GT(world.Position(world.AttachedBody(box)).x, 1.9f);  // pushed ahead, not passed through

    // A kinematic body's velocity comes only from its moves. Neither the push nor the set value
    // may survive the step, which without a Move leaves it at rest in place.
    world.AddForce(k, {100.f, 0.f, 0.f}, ForceMode::VelocityChange);  // kinematic: ignored
    world.SetVelocity(k, {100.f, 0.f, 0.f});
    world.Step(kDt);
    EXPECT_EQ(world.Velocity(k), glm::vec3(0.f));  // no move this step
    EXPECT_NEAR(world.Position(k).x, 1.f, 1e-5f);
}

TEST_F(PhysicsWorldTest, AKinematicBodyLetGoStartsAtRestAndFalls) {
    world.SetGravity({0.f, -9.81f, 0.f});
    const ColliderId item = Make(BodyKind::Kinematic, false, {0.f, 2.f, 0.f}, 1);
    const BodyId body = world.AttachedBody(item);
    // 1 m in one step implies 50 m/s, a speed that would carry the body another metre in the next
    // step if it were kept.
    world.Move(body, {1.f, 2.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    world.Step(kDt);
    EXPECT_GT(world.Velocity(body).x, 10.f);
    // Letting go clears the implied velocity at once, before a step. The last check confirms it: x
    // stays at 1 while the fall begins.
    world.SetKinematic(body, false);
    EXPECT_EQ(world.Velocity(body), glm::vec3(0.f));
    world.Step(kDt);
    EXPECT_LT(world.Velocity(body).y, 0.f);
    EXPECT_NEAR(world.Position(body).x, 1.f, 1e-5f);
}

// A character walked by hand carries only triggers: its body meets nothing itself, yet its
// triggers ride along, its moves still imply velocities, and a solid added later or letting it
// go makes it a body like any other.
TEST_F(PhysicsWorldTest, AKinematicBodyWithOnlyTriggersCarriesThemAndKeepsItsVelocity) {
    const ColliderId sensor = Make(BodyKind::Kinematic, true, {-3.f, 0.f, 0.f}, 1);
    const BodyId k = world.AttachedBody(sensor);
    Make(BodyKind::Static, false, {0.f, 0.f, 0.f}, 2);
    Lines events;
    // The walk goes from x -3 to 3 in steps of 0.1, right through the solid box around 0, and
    // turns 0.01 rad per step, which makes the 0.5 rad/s checked below.
    for (int i = 1; i <= 60; ++i) {
        const float turn = 0.01f * static_cast<float>(i);
        world.Move(k, {-3.f + 0.1f * static_cast<float>(i), 0.f, 0.f}, glm::angleAxis(turn, glm::vec3(0, 1, 0)));
        // Searching from position 0 only makes this a test for the prefix. The Stay lines are
        // dropped because their number depends on the path; what matters is one Enter and one
        // Exit.
        for (const std::string& line : StepAndDrain())
            if (line.rfind("Stay", 0) != 0) events.push_back(line);
    }
    EXPECT_EQ(events, (Lines{"Enter:Trigger:1-2", "Exit:Trigger:1-2"}));
    EXPECT_NEAR(world.Velocity(k).x, 5.f, 1e-3f);  // 0.1 per 0.02 s
    EXPECT_NEAR(world.AngularVelocity(k).y, 0.5f, 1e-3f);
    world.Step(kDt);
    EXPECT_EQ(world.Velocity(k), glm::vec3(0.f));  // no move this step

    // a solid on it: the body now pushes
    ColliderDesc solid;
    solid.shape = BoxShape{{0.5f, 0.5f, 0.5f}};
    solid.body = k;
    solid.userId = 3;
    world.CreateCollider(solid);
    // The near face is at 3.55. The body is still turned by 0.6 rad here, and its solid would
    // reach x 3.695 and overlap this box; the first Move in the loop straightens it before the
    // next step, so no step may come in between.
    const ColliderId box = Make(BodyKind::Dynamic, false, {4.05f, 0.f, 0.f}, 4);
    for (int i = 1; i <= 20; ++i) {
        world.Move(k, {3.f + 0.05f * static_cast<float>(i), 0.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
        world.Step(kDt);
    }
    // The body ends at x 4, so a box pushed ahead of it is at about 5.
    EXPECT_GT(world.Position(world.AttachedBody(box)).x, 4.9f);

    // a trigger-only body let go falls, its trigger with it
    Reset({0.f, -9.81f, 0.f});
    const ColliderId carried = Make(BodyKind::Kinematic, true, {0.f, 2.f, 0.f}, 1);
    // Its top is at y -0.5. The trigger's underside gets there when its centre is at 0, after a
    // fall of 2 m or about 0.64 s, which is some 32 of the 60 steps. A trigger is not held up, so
    // only the event tells of the arrival.
    Make(BodyKind::Static, false, {0.f, -1.f, 0.f}, 2, BoxShape{{5.f, 0.5f, 5.f}});
    world.SetKinematic(world.AttachedBody(carried), false);
    bool landed = false;
    for (int i = 0; i < 60 && !landed; ++i)
        for (const std::string& line : StepAndDrain()) landed |= line == "Enter:Trigger:1-2";
    EXPECT_TRUE(landed);
    EXPECT_LT(world.Position(world.AttachedBody(carried)).y, 1.f);
}

TEST_F(PhysicsWorldTest, ABodyCarriesItsCollidersAndReportsEachOne) {
    BodyDesc bd;
    const BodyId body = world.CreateBody(bd);
    ColliderDesc left;
    left.body = body;
    // The centre is an offset from the body, so the three colliders sit left of, right of and
    // above its origin.
    left.center = {-2.f, 0.f, 0.f};
    left.userId = 10;
    world.CreateCollider(left);
    // Copies the body handle along with the rest, so only the fields that differ are set again.
    ColliderDesc right = left;
    right.center = {2.f, 0.f, 0.f};
    right.userId = 11;
    world.CreateCollider(right);
    ColliderDesc sensor = left;
    sensor.center = {0.f, 2.f, 0.f};
    sensor.isTrigger = true;
    sensor.userId = 12;
    const ColliderId sensorId = world.CreateCollider(sensor);

    const ColliderId zone = Make(BodyKind::Static, true, {2.5f, 0.f, 0.f}, 1, SphereShape{0.4f});
    // The ids read 11-1 and not 1-11: the box was created before the zone, and creation order
    // decides the sides, not the user id.
    EXPECT_EQ(StepAndDrain(), Lines{"Enter:Trigger:11-1"});  // the right box only, not its siblings

    // The colliders follow at once: their centres and the sphere queries are checked before any
    // step. The end of the contact is reported by the step.
    world.SetPosition(body, {10.f, 0.f, 0.f});
    EXPECT_EQ(world.WorldCenter(sensorId), glm::vec3(10.f, 2.f, 0.f));
    EXPECT_EQ(world.OverlapSphere({12.f, 0.f, 0.f}, 0.1f), std::vector<std::uint64_t>{11});
    EXPECT_EQ(world.OverlapSphere({10.f, 2.f, 0.f}, 0.1f), std::vector<std::uint64_t>{12});
    EXPECT_EQ(StepAndDrain(), Lines{"Exit:Trigger:11-1"});

    // A collider without a body is placed directly. The zone's centre now lies 0.5 above the
    // sensor's, and the other two boxes are 2 m away to the sides.
    world.SetStaticPose(zone, {10.f, 2.5f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    EXPECT_EQ(StepAndDrain(), Lines{"Enter:Trigger:12-1"});  // a trigger on a body meets a static trigger
}

TEST_F(PhysicsWorldTest, DestroyingABodyLeavesItsCollidersStatic) {
    const ColliderId c = Make(BodyKind::Dynamic, false, {3.f, 1.f, 0.f}, 1);
    const BodyId body = world.AttachedBody(c);
    Make(BodyKind::Static, true, {3.f, 1.5f, 0.f}, 2);
    EXPECT_EQ(StepAndDrain(), Lines{"Enter:Trigger:1-2"});

    // The collider outlives its body and keeps its last place in the world, now as a static with
    // an empty body handle.
    world.DestroyBody(body);
    EXPECT_FALSE(world.IsValid(body));
    EXPECT_TRUE(world.IsValid(c));
    EXPECT_FALSE(world.AttachedBody(c));
    EXPECT_EQ(world.WorldCenter(c), glm::vec3(3.f, 1.f, 0.f));
    // Nothing moved, but the pair became two statics, which do not report, so its contact has to
    // end.
    EXPECT_EQ(StepAndDrain(), Lines{"Exit:Trigger:1-2"});  // static vs static

    // A stale handle is ignored, also after its slot is reused.
    const BodyId next = world.CreateBody(BodyDesc{});
    // The freed slot is taken again, so the two handles agree in the slot and must differ
    // elsewhere. That is what keeps the old one from moving the new body in the next lines.
    EXPECT_EQ(next.slot, body.slot);
    world.SetPosition(body, {50.f, 0.f, 0.f});
    EXPECT_EQ(world.Position(next), glm::vec3(0.f));

    // Attaching places the collider relative to its new body and does not keep its world position:
    // it jumps from (3, 1, 0) to the body at the origin.
    world.Attach(c, next);
    EXPECT_EQ(world.AttachedBody(c), next);
    EXPECT_EQ(world.WorldCenter(c), glm::vec3(0.f));
    EXPECT_EQ(world.BodyCount(), 1u);
    EXPECT_EQ(world.ColliderCount(), 2u);
}

// --- queries ---

TEST_F(PhysicsWorldTest, OverlapSphereKeepsCreationOrder) {
    // Created in an order unrelated to position or kind.
    Make(BodyKind::Dynamic, false, {1.f, 0.f, 0.f}, 1, SphereShape{0.3f});
    // Four shapes lie 1 m from the origin, each in another direction, so the query radius of 1
    // reaches them all and distance gives no order.
    const ColliderId second = Make(BodyKind::Static, true, {-1.f, 0.f, 0.f}, 2, SphereShape{0.3f});
    Make(BodyKind::Static, false, {0.f, 0.f, 1.f}, 3, SphereShape{0.3f});
    Make(BodyKind::Kinematic, false, {0.f, 1.f, 0.f}, 4, SphereShape{0.3f});
    Make(BodyKind::Static, false, {9.f, 0.f, 0.f}, 5, SphereShape{0.3f});  // out of reach

    using Ids = std::vector<std::uint64_t>;
    const Ids expected = {1, 2, 3, 4};
    // Asked before the first step, so new colliders must be found at once; the step must then
    // leave the order as it is.
    EXPECT_EQ(world.OverlapSphere({0.f, 0.f, 0.f}, 1.f), expected);
    world.Step(kDt);
    EXPECT_EQ(world.OverlapSphere({0.f, 0.f, 0.f}, 1.f), expected);

    Make(BodyKind::Static, false, {0.f, -1.f, 0.f}, 6, SphereShape{0.3f});
    // Takes one out of the middle and adds another after it. An order by slot could put 7 where 2
    // was, while creation order puts it last.
    world.DestroyCollider(second);
    Make(BodyKind::Static, false, {0.f, 0.f, -1.f}, 7, SphereShape{0.3f});  // may take the freed slot
    EXPECT_EQ(world.OverlapSphere({0.f, 0.f, 0.f}, 1.f), (Ids{1, 3, 4, 6, 7}));
    // Asking again must give the same answer: the query may not disturb what it reads.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(world.OverlapSphere({0.f, 0.f, 0.f}, 1.f), (Ids{1, 3, 4, 6, 7}));
}

TEST_F(PhysicsWorldTest, OverlapSphereFiltersByLayerAndTriggers) {
    // The solid spans x 0 to 1 and the trigger -1 to 0, so a sphere at the origin touches both and
    // only the filters decide.
    const ColliderId solid = Make(BodyKind::Static, false, {0.5f, 0.f, 0.f}, 1);
    const ColliderId trigger = Make(BodyKind::Static, true, {-0.5f, 0.f, 0.f}, 2);
    world.SetLayer(solid, 8);
    world.SetLayer(trigger, 9);
    using Ids = std::vector<std::uint64_t>;
    // The defaults accept every layer and include triggers; the lines after it narrow one of these
    // at a time, then both together, where the layer leaves only the trigger and the flag drops
    // it.
    EXPECT_EQ(world.OverlapSphere({0.f, 0.f, 0.f}, 0.5f), (Ids{1, 2}));
    EXPECT_EQ(world.OverlapSphere({0.f, 0.f, 0.f}, 0.5f, 1u << 9), Ids{2});
    EXPECT_EQ(world.OverlapSphere({0.f, 0.f, 0.f}, 0.5f, kAllLayers, QueryTriggers::Ignore), Ids{1});
    EXPECT_EQ(world.OverlapSphere({0.f, 0.f, 0.f}, 0.5f, 1u << 9, QueryTriggers::Ignore), Ids{});
    // Touching boxes' surfaces count; a near miss does not.
    EXPECT_EQ(world.OverlapSphere({0.f, 2.f, 0.f}, 1.4f), Ids{});
    // From y 2 down to the top faces at 0.5 is 1.5, so radius 1.4 misses and 1.6 reaches.
    EXPECT_EQ(world.OverlapSphere({0.f, 2.f, 0.f}, 1.6f), (Ids{1, 2}));
    EXPECT_EQ(world.OverlapSphereColliders({0.f, 0.f, 0.f}, 0.5f, 1u << 8), std::vector<ColliderId>{solid});
}

TEST_F(PhysicsWorldTest, OverlapSphereMeetsEveryShapeAtItsSurface) {
    // Each shape turned and offset, so the test must place it as the world does.
    const glm::quat turn = glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 0.f, 1.f));
    std::vector<glm::vec3> quad = {{-1.f, 0.f, -1.f}, {-1.f, 0.f, 1.f}, {1.f, 0.f, 1.f}, {1.f, 0.f, -1.f}};
    struct Case {
        const char* name;
        ColliderShape shape;
        glm::vec3 surface;  // a world point on the surface of the placed shape
        glm::vec3 outward;  // the way out of the shape there
    };
    // Placed at (10, 0, 0) turned 90 degrees about Z: local X points along world Y, local Y along -X.
    const Case cases[] = {
        {"sphere", SphereShape{0.5f}, {10.f, 0.5f, 0.f}, {0.f, 1.f, 0.f}},
        {"box", BoxShape{{1.f, 0.25f, 0.5f}}, {10.f, 1.f, 0.f}, {0.f, 1.f, 0.f}},           // local +X face
        {"capsule", CapsuleShape{0.25f, 2.f}, {9.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}},           // cap tip, local +Y
        {"mesh", MeshShape{quad, {0, 1, 2, 0, 2, 3}}, {10.f, 0.5f, 0.f}, {1.f, 0.f, 0.f}},  // local y=0 is world x=10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        ColliderDesc d;
        d.shape = c.shape;
        d.position = {10.f, 0.f, 0.f};
        d.rotation = turn;
        d.userId = 1;
        world.CreateCollider(d);
        // A static one and the same on a body with an offset.
        BodyDesc bd;
        // The body at z 20 and the centre at z -20 cancel out, which puts the second collider
        // exactly where the first one is, by way of the body's transform.
        bd.position = {0.f, 0.f, 20.f};
        bd.useGravity = false;
        d.body = world.CreateBody(bd);
        d.center = {10.f, 0.f, -20.f};
        // An attached collider takes its turn from here; the position and rotation left over from
        // the static one must have no effect.
        d.localRotation = turn;
        d.userId = 2;
        // The mesh is tested only as a static, so its expected list below has the one id.
        if (!std::holds_alternative<MeshShape>(c.shape)) world.CreateCollider(d);

        const float r = 0.2f;
        const std::vector<std::uint64_t> expected = std::holds_alternative<MeshShape>(c.shape)
                                                        ? std::vector<std::uint64_t>{1}
                                                        : std::vector<std::uint64_t>{1, 2};
        // The probe's centre is one radius out from the surface point, less or plus 0.01. It
        // therefore sinks in by 1 cm or misses by 1 cm, which bounds how far a shape may be off or
        // padded.
        EXPECT_EQ(world.OverlapSphere(c.surface + c.outward * (r - 0.01f), r), expected);
        EXPECT_TRUE(world.OverlapSphere(c.surface + c.outward * (r + 0.01f), r).empty());
    }
}

TEST_F(PhysicsWorldTest, RaycastFindsTheNearestAcceptedCollider) {
    Make(BodyKind::Static, true, {0.f, 0.f, 3.f}, 1);   // trigger, z 2.5..3.5
    Make(BodyKind::Static, false, {0.f, 0.f, 6.f}, 2);  // box, z 5.5..6.5
    Ground(3);

    // The direction has length 2, yet the distance must come back as 2.5 in world units: it is
    // normalised and does not scale the reach.
    auto hit = world.Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 2.f}, 100.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->userId, 1u);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 2.5f, 1e-3f);

    hit = world.Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 100.f, kAllLayers, QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->userId, 2u);
    EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);
    // The box begins at 5.5, beyond a reach of 5, and the trigger in front of it does not count.
    EXPECT_FALSE(world.Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 5.f, kAllLayers, QueryTriggers::Ignore));

    // The mask picks the ground's layer alone; the next mask names another layer and finds nothing
    // along the same ray.
    hit = world.Raycast({1.f, 0.f, 1.f}, {0.f, -1.f, 0.f}, 10.f, 1u << 5);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->userId, 3u);
    EXPECT_NEAR(hit->point.y, -2.f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.f, 1e-3f);
    EXPECT_FALSE(world.Raycast({1.f, 0.f, 1.f}, {0.f, -1.f, 0.f}, 10.f, 1u << 4));
    // A zero direction cannot be normalised and must give no hit.
    EXPECT_FALSE(world.Raycast({0.f, 0.f, 0.f}, glm::vec3(0.f), 10.f));
    // From inside the trigger box: its own faces are not hit.
    hit = world.Raycast({0.f, 0.f, 3.f}, {0.f, 0.f, 1.f}, 100.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->userId, 2u);
}

// A bundle answers each ray exactly as a single cast does, also for a body moved since the
// last step and for rays that start inside a shape, miss, or are no rays at all.
// A bundle answers each ray as that ray alone would be answered.
TEST_F(PhysicsWorldTest, RaycastsAnswerEachRayAsRaycastDoes) {
    Make(BodyKind::Static, true, {0.f, 0.f, 3.f}, 1);
    Make(BodyKind::Static, false, {0.f, 0.f, 6.f}, 2);
    Make(BodyKind::Dynamic, false, {3.f, 0.f, 0.f}, 3, SphereShape{0.5f});
    BodyDesc carrier;
    carrier.isKinematic = true;
    carrier.position = {-3.f, 0.f, 0.f};
    const BodyId moved = world.CreateBody(carrier);
    ColliderDesc capsule;
    capsule.shape = CapsuleShape{0.5f, 2.f};
    capsule.userId = 4;
    // The body is made kinematic so that the Move below can shift the capsule.
    capsule.body = moved;
    world.CreateCollider(capsule);
    Ground(5);
    ColliderDesc turned;  // a small box turned on two axes: its margin is its own
    turned.shape = BoxShape{{0.3f, 0.1f, 0.2f}};
    turned.position = {0.f, 0.f, -4.f};
    turned.rotation = glm::quat(glm::radians(glm::vec3(20.f, 45.f, 0.f)));
    turned.userId = 6;
    world.CreateCollider(turned);
    world.Step(kDt);
    // Deliberately not followed by a step, so both kinds of ray have to use the capsule's new
    // place, z 2, and not the one of the last step.
    world.Move(moved, {-3.f, 0.f, 2.f}, glm::quat(1.f, 0.f, 0.f, 0.f));

    // The order matters: the table of expected hits further down runs parallel to this list, and
    // some checks after it use fixed indices. A new ray belongs at the end, with its own entry
    // there.
    const std::vector<RayQuery> rays = {
        {{0.f, 0.f, 0.f}, {0.f, 0.f, 2.f}, 100.f},   // the trigger first
        {{0.f, 0.f, 3.f}, {0.f, 0.f, 1.f}, 100.f},   // from inside the trigger
        {{3.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, 10.f},   // the sphere, above the ground
        {{-3.f, 5.f, 2.f}, {0.f, -1.f, 0.f}, 10.f},  // the capsule where it was moved
        {{-3.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, 10.f},  // where it was: the ground
        {{1.f, 0.f, 1.f}, {0.f, -1.f, 0.f}, 1.f},    // too short
        {{0.f, 0.f, 0.f}, glm::vec3(0.f), 10.f},     // no direction
        {{4.f, 1.f, 4.f}, {-1.f, -1.f, 0.f}, 20.f},  // slanted onto the ground
        {{0.f, 2.f, -4.f}, {0.f, -1.f, 0.f}, 5.f},   // down onto the turned box
        {{1.f, 0.5f, -3.f}, {-1.f, -0.5f, -1.f}, 5.f}, {{0.f, 0.f, -4.f}, {1.f, 0.f, 0.f}, 5.f},  // from inside it
        {{-2.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 5.f},   // along the boxes' axis, beside them
        {{0.f, 0.5f, 0.f}, {0.f, 0.f, 1.f}, 10.f},  // grazing the top faces
    };
    // Both trigger modes with and without the ground's layer, so that filtering also has to agree
    // between the bundle and the single casts.
    for (const QueryTriggers triggers : {QueryTriggers::Include, QueryTriggers::Ignore}) {
        for (const std::uint32_t mask : {kAllLayers, ~(1u << 5)}) {
            const auto bundle = world.Raycasts(rays, mask, triggers);
            ASSERT_EQ(bundle.size(), rays.size());
            for (std::size_t i = 0; i < rays.size(); ++i) {
                SCOPED_TRACE("ray " + std::to_string(i) + " mask " + std::to_string(mask));
                const auto single =
                    world.Raycast(rays[i].origin, rays[i].direction, rays[i].maxDistance, mask, triggers);
                // Has to stop the test on a mismatch, since both results are read below once the
                // single cast has hit.
                ASSERT_EQ(bundle[i].has_value(), single.has_value());
                if (!single) continue;
                EXPECT_EQ(bundle[i]->userId, single->userId);
                if (single->userId == 6) {
                    // a turned box is met on its face, not near it
                    const glm::vec3 local = glm::inverse(turned.rotation) * (bundle[i]->point - turned.position);
                    const glm::vec3 reach = glm::abs(local) / glm::vec3(0.3f, 0.1f, 0.2f);
                    EXPECT_NEAR(std::max({reach.x, reach.y, reach.z}), 1.f, 1e-4f);
                }
                EXPECT_NEAR(bundle[i]->distance, single->distance, 1e-3f);
                EXPECT_NEAR(glm::distance(bundle[i]->normal, single->normal), 0.f, 1e-3f);
            }
        }
    }
    // What each ray meets, and how far along (0: nothing), worked out from the shapes.
    const std::pair<std::uint64_t, float> meets[] = {
        {1, 2.5f},     {2, 2.5f},     {3, 4.5f}, {4, 4.f},  {5, 7.f}, {0, 0.f}, {0, 0.f}, {5, 3.f * std::sqrt(2.f)},
        {6, 1.89358f}, {6, 1.34269f}, {0, 0.f},  {3, 4.5f}, {1, 2.5f}};
    const auto all = world.Raycasts(rays);
    for (std::size_t i = 0; i < rays.size(); ++i) {
        SCOPED_TRACE("ray " + std::to_string(i));
        ASSERT_EQ(all[i].has_value(), meets[i].first != 0);
        if (!all[i]) continue;
        EXPECT_EQ(all[i]->userId, meets[i].first);
        EXPECT_NEAR(all[i]->distance, meets[i].second, 1e-3f);
    }
    ASSERT_TRUE(all[8]);
    // The box's top is tilted by 20 degrees, so straight above its centre it lies 0.1 / cos(20) =
    // 0.1064 up, and the ray from 2 m above travels 1.8936. The bound is ten times tighter than in
    // the table.
    EXPECT_NEAR(all[8]->distance, 2.f - 0.1f / std::cos(glm::radians(20.f)), 1e-4f);
    EXPECT_NEAR(glm::distance(all[8]->normal, turned.rotation * glm::vec3(0.f, 1.f, 0.f)), 0.f, 1e-4f);
    EXPECT_EQ(all[3]->userId, 4u);
    EXPECT_EQ(all[4]->userId, 5u);
    EXPECT_FALSE(all[5]);
    // The caster's own body is looked through.
    const auto past = world.Raycasts(rays, kAllLayers, QueryTriggers::Include, moved);
    EXPECT_EQ(past[3]->userId, 5u);
    EXPECT_EQ(past[2]->userId, 3u);
}

// Between steps every query meets a moved body where it is now, not where the broadphase last
// saw it: a solid body, a trigger carried by a body, and a dynamic body after the step.
TEST_F(PhysicsWorldTest, EveryQueryMeetsMovedCollidersWhereTheyAreNow) {
    // The three lie 3 m apart along z, so each probe below can meet only the one it is meant for.
    const ColliderId solid = Make(BodyKind::Kinematic, false, {0.f, 0.f, 0.f}, 1);
    const ColliderId sensor = Make(BodyKind::Kinematic, true, {0.f, 0.f, 3.f}, 2);
    const ColliderId ball = Make(BodyKind::Dynamic, false, {0.f, 0.f, 6.f}, 3, SphereShape{0.5f});
    world.Step(kDt);
    // Moved once before the step and once after it. The step sees them at x 20 and the queries
    // must find them at 40, which is why 20 is the place to find empty.
    world.Move(world.AttachedBody(solid), {20.f, 0.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    world.Move(world.AttachedBody(sensor), {20.f, 0.f, 3.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    world.SetVelocity(world.AttachedBody(ball), {1000.f, 0.f, 0.f});
    world.Step(kDt);  // the ball ends 20 m on, the kinematic moves were before the step
    world.Move(world.AttachedBody(solid), {40.f, 0.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    world.Move(world.AttachedBody(sensor), {40.f, 0.f, 3.f}, glm::quat(1.f, 0.f, 0.f, 0.f));

    const struct {
        std::uint64_t user;
        glm::vec3 now, before;
    } cases[] = {{1, {40.f, 0.f, 0.f}, {20.f, 0.f, 0.f}},
                 {2, {40.f, 0.f, 3.f}, {20.f, 0.f, 3.f}},
                 {3, world.Position(world.AttachedBody(ball)), {0.f, 0.f, 6.f}}};
    // Makes sure the ball really went far in the one step; otherwise its old and new places could
    // be too close to tell apart.
    ASSERT_GT(cases[2].now.x, 15.f);
    const glm::vec3 down(0.f, -1.f, 0.f);
    const glm::vec3 above(0.f, 5.f, 0.f);
    // 0 stands for no hit, which is free because the ids in this scene start at 1.
    auto rayUser = [](const std::optional<PhysicsHit>& h) { return h ? h->userId : 0u; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        EXPECT_EQ(world.OverlapSphere(c.now, 0.1f), std::vector<std::uint64_t>{c.user});
        EXPECT_TRUE(world.OverlapSphere(c.before, 0.1f).empty());
        EXPECT_EQ(rayUser(world.Raycast(c.now + above, down, 10.f)), c.user);
        EXPECT_EQ(rayUser(world.Raycast(c.before + above, down, 10.f)), 0u);
        // Both rays go in one bundle, so a hit for the first must not leak into the second.
        const auto bundle = world.Raycasts({{c.now + above, down, 10.f}, {c.before + above, down, 10.f}});
        EXPECT_EQ(rayUser(bundle[0]), c.user);
        EXPECT_EQ(rayUser(bundle[1]), 0u);
        EXPECT_EQ(rayUser(world.SphereCast(c.now + above, 0.2f, down, 10.f)), c.user);
    }
}

TEST_F(PhysicsWorldTest, SphereCastStopsWhereTheSphereTouches) {
    Make(BodyKind::Static, false, {0.f, 0.f, 5.f}, 1);  // z 4.5..5.5
    auto hit = world.SphereCast({0.f, 0.f, 0.f}, 0.5f, {0.f, 0.f, 1.f}, 10.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->userId, 1u);
    // The distance is how far the sphere's centre travels: the face is at 4.5 and the radius 0.5,
    // so it stops at 4.
    EXPECT_NEAR(hit->distance, 4.f, 0.02f);
    EXPECT_NEAR(hit->normal.z, -1.f, 1e-2f);
    // Passes beside it.
    EXPECT_FALSE(world.SphereCast({1.2f, 0.f, 0.f}, 0.5f, {0.f, 0.f, 1.f}, 10.f));
}

}  // namespace
}  // namespace engine
