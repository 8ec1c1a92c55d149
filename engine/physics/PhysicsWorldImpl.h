#pragma once

// The state behind PhysicsWorld, shared by its pieces and by nothing outside engine/physics:
// PhysicsWorld.cpp (the public calls), PhysicsWorldBodies.cpp (shapes, bodies, colliders in and
// out of the world), PhysicsWorldContacts.cpp (the step and the contacts it reports) and
// PhysicsWorldQueries.cpp (overlaps, rays, sweeps).

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SlotStore.h"
#include "engine/physics/TriggerBoxBox.h"

namespace engine {

constexpr float kMinSize = 1e-4f;
// Rays and sweeps are cut here: beyond any level, within float precision of one.
constexpr float kMaxQueryDistance = 1e4f;

// What a btCollisionObject stands for (user index 2); user index 1 is the slot.
constexpr int kTagCollider = 1;
constexpr int kTagBody = 2;

inline btVector3 ToBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform MakeTransform(glm::vec3 position, glm::quat rotation) {
    return btTransform(ToBt(glm::normalize(rotation)), ToBt(position));
}

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Hidden: the pieces call one another directly rather than through the library's symbol table,
// and a call within one piece can be inlined as it was when they were one file.
struct __attribute__((visibility("hidden"))) PhysicsWorld::Impl {
    struct ColliderRec {
        std::uint32_t generation = 0;
        bool alive = false;
        std::uint64_t serial = 0;  // creation order, never reused
        ColliderDesc desc;         // mesh data is dropped once the shape is built
        btTransform offset;        // desc.center and desc.localRotation as a transform (SetPlacement)
        int body = -1;             // slot of the carrying body
        std::unique_ptr<btTriangleMesh> mesh;
        std::unique_ptr<btCollisionShape> shape;
        // Static colliders and triggers on bodies are objects of their own; solid colliders
        // on a body are children of the body's shape.
        std::unique_ptr<btCollisionObject> object;
        bool ownInWorld = false;
        bool inCompound = false;
    };

    struct BodyRec {
        std::uint32_t generation = 0;
        bool alive = false;
        BodyDesc desc;  // settings; the pose and velocities live in the rigid body
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btRigidBody> rb;
        bool inWorld = false;
        std::vector<int> colliders;  // attached, by creation order
        std::vector<int> solids;     // in the order of the compound's children
        std::uint32_t layerBits = 0;
        std::uint32_t maskUnion = 0;
        glm::vec3 angularAcceleration{0.f};  // Acceleration-mode torque for the next step
        // Velocities as the step began: a contact reports how fast the two met, not what
        // the solver left of it.
        btVector3 stepVelocity{0.f, 0.f, 0.f};
        btVector3 stepAngularVelocity{0.f, 0.f, 0.f};
        bool awakeAtStep = false;  // could move in the step being taken
        std::vector<int> joints;   // slots of the joints it takes part in
    };

    struct JointRec {
        std::uint32_t generation = 0;
        bool alive = false;
        int bodyA = -1;
        int bodyB = -1;  // -1: held to the world
        std::unique_ptr<btConeTwistConstraint> constraint;
        bool inWorld = false;
    };

    struct Pair {
        std::uint64_t serialA = 0, serialB = 0;
        ContactKind kind = ContactKind::Trigger;
        int a = -1, b = -1;
        ColliderId idA, idB;
        std::uint64_t userA = 0, userB = 0;
        float depth = 0.f;
        glm::vec3 point{0.f}, normal{0.f};

        auto Key() const { return std::tie(serialA, serialB, kind); }
    };

    // Which side of a broadphase pair a Bullet object stands for.
    struct Side {
        int body = -1;
        BodyKind kind = BodyKind::Static;
        bool trigger = false;
        std::uint32_t layers = 0;
        std::uint32_t mask = 0;
    };

    class Filter : public btOverlapFilterCallback {
    public:
        explicit Filter(const Impl& impl) : _impl(impl) {}
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            Side s0, s1;
            if (!_impl.Describe(static_cast<const btCollisionObject*>(p0->m_clientObject), s0)) return false;
            if (!_impl.Describe(static_cast<const btCollisionObject*>(p1->m_clientObject), s1)) return false;
            if (s0.body >= 0 && s0.body == s1.body) return false;
            if (!(s0.mask & s1.layers) || !(s1.mask & s0.layers)) return false;
            return PairReport(s0.kind, s0.trigger, s1.kind, s1.trigger).has_value();
        }

    private:
        const Impl& _impl;
    };

    Impl() {
        world.setGravity(btVector3(0.f, -9.81f, 0.f));
        world.getPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &TriggerBoxBox::Creator());
        // Bullet would otherwise recompute the bounds of every static and sleeping object each step.
        world.setForceUpdateAllAabbs(false);
    }

    ~Impl() {
        // Bullet objects must leave the world before they die; joints before their bodies.
        for (auto& j : joints)
            if (j.alive && j.inWorld) world.removeConstraint(j.constraint.get());
        for (auto& b : bodies)
            if (b.alive && b.inWorld) world.removeRigidBody(b.rb.get());
        for (auto& c : colliders)
            if (c.alive && c.ownInWorld) world.removeCollisionObject(c.object.get());
    }

    // Declared in dependency order: the world goes first, its parts after it.
    // Bullet's default pools (4096 manifolds and as many pair algorithms) are cleared at every
    // start of a level; a level meets a few hundred pairs, and past the pools Bullet allocates.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    Filter filter{*this};
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    SlotStore<ColliderRec> colliders;
    SlotStore<BodyRec> bodies;
    // After the bodies: a joint's constraint holds its bodies and dies first.
    SlotStore<JointRec> joints;
    std::uint64_t nextSerial = 0;

    // Objects moved since their bounds were last brought up to date. A body moved every frame
    // would otherwise pay the broadphase at every move; the step refreshes these once, and
    // queries meet them at their current bounds meanwhile, so what is asked always sees where
    // things are.
    std::vector<btCollisionObject*> staleBounds;

    std::vector<Pair> previous;  // pairs in contact after the last step, sorted by key
    std::vector<Pair> current;   // scratch for the step being evaluated
    std::vector<ContactEvent> events;

    // --- lookup ---

    ColliderRec* Get(ColliderId id) { return id ? colliders.Find(id.slot, id.generation) : nullptr; }
    const ColliderRec* Get(ColliderId id) const { return const_cast<Impl*>(this)->Get(id); }
    BodyRec* Get(BodyId id) { return id ? bodies.Find(id.slot, id.generation) : nullptr; }
    const BodyRec* Get(BodyId id) const { return const_cast<Impl*>(this)->Get(id); }
    JointRec* Get(JointId id) { return id ? joints.Find(id.slot, id.generation) : nullptr; }
    const JointRec* Get(JointId id) const { return const_cast<Impl*>(this)->Get(id); }

    ColliderId IdOf(int slot) const { return {static_cast<std::uint32_t>(slot), colliders[slot].generation}; }

    static BodyKind KindOf(const BodyRec& b) { return b.desc.isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic; }
    BodyKind KindOf(const ColliderRec& c) const { return c.body < 0 ? BodyKind::Static : KindOf(bodies[c.body]); }

    bool Describe(const btCollisionObject* o, Side& out) const {
        const int slot = o->getUserIndex();
        if (o->getUserIndex2() == kTagCollider) {
            const ColliderRec& c = colliders[slot];
            out = {c.body, KindOf(c), c.desc.isTrigger, 1u << c.desc.layer, c.desc.mask};
            return true;
        }
        if (o->getUserIndex2() == kTagBody) {
            const BodyRec& b = bodies[slot];
            if (b.solids.empty()) return false;
            out = {slot, KindOf(b), false, b.layerBits, b.maskUnion};
            return true;
        }
        return false;
    }

    // The collider behind a contact on `o`; `index` is the child index for compound bodies.
    int Resolve(const btCollisionObject* o, int index) const {
        const int slot = o->getUserIndex();
        if (o->getUserIndex2() == kTagCollider) return slot;
        if (o->getUserIndex2() != kTagBody) return -1;
        const BodyRec& b = bodies[slot];
        if (b.solids.empty()) return -1;
        if (!b.rb->getCollisionShape()->isCompound()) return b.solids.front();
        return index >= 0 && index < static_cast<int>(b.solids.size()) ? b.solids[index] : -1;
    }

    std::optional<ContactKind> Report(int s0, int s1) const {
        const ColliderRec& a = colliders[s0];
        const ColliderRec& b = colliders[s1];
        if (a.body >= 0 && a.body == b.body) return std::nullopt;
        if (!((a.desc.mask >> b.desc.layer) & 1u) || !((b.desc.mask >> a.desc.layer) & 1u)) return std::nullopt;
        return PairReport(KindOf(a), a.desc.isTrigger, KindOf(b), b.desc.isTrigger);
    }

    bool QueryAccepts(const btCollisionObject* o, std::uint32_t mask, QueryTriggers triggers) const {
        if (o->getUserIndex2() == kTagCollider) {
            const ColliderRec& c = colliders[o->getUserIndex()];
            return ((mask >> c.desc.layer) & 1u) && !(c.desc.isTrigger && triggers == QueryTriggers::Ignore);
        }
        if (o->getUserIndex2() == kTagBody) return (bodies[o->getUserIndex()].layerBits & mask) != 0;
        return false;
    }
    bool QueryAccepts(int slot, std::uint32_t mask, QueryTriggers triggers) const {
        const ColliderRec& c = colliders[slot];
        return ((mask >> c.desc.layer) & 1u) && !(c.desc.isTrigger && triggers == QueryTriggers::Ignore);
    }

    // --- bounds ---

    // An object moved since the broadphase last saw it carries kStale in its third user index.
    // Queries do not wait for the broadphase: they take such objects at their current bounds
    // (CurrentBounds), and the next step brings the broadphase up to date once.
    static constexpr int kStale = 1;
    static bool IsStale(const btCollisionObject* o) { return o->getUserIndex3() == kStale; }
    void MarkStale(btCollisionObject* o) {
        if (IsStale(o)) return;
        o->setUserIndex3(kStale);
        staleBounds.push_back(o);
    }
    // Before an object leaves the world (or dies): nothing of it may stay in the list.
    void ForgetStale(btCollisionObject* o) {
        if (!IsStale(o)) return;
        o->setUserIndex3(0);
        std::erase(staleBounds, o);
    }
    void RefreshBounds() {
        for (btCollisionObject* o : staleBounds) {
            o->setUserIndex3(0);
            if (o->getBroadphaseHandle()) world.updateSingleAabb(o);
        }
        staleBounds.clear();
    }
    // Brings up to date only what a query with this mask could meet (Bullet's own ray and sweep
    // tests read the broadphase).
    void RefreshBounds(std::uint32_t mask, QueryTriggers triggers) {
        std::erase_if(staleBounds, [&](btCollisionObject* o) {
            if (!QueryAccepts(o, mask, triggers)) return false;
            o->setUserIndex3(0);
            if (o->getBroadphaseHandle()) world.updateSingleAabb(o);
            return true;
        });
    }
    static void CurrentBounds(const btCollisionObject& o, btVector3& lo, btVector3& hi) {
        o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    }
    // The moved objects whose current bounds touch the box, with those bounds (what a query
    // adds to the broadphase's answer, which leaves them out).
    template <typename F>
    void ForMovedWithin(const btVector3& lo, const btVector3& hi, F&& each) const {
        for (btCollisionObject* o : staleBounds) {
            if (!o->getBroadphaseHandle()) continue;
            btVector3 bounds[2];
            CurrentBounds(*o, bounds[0], bounds[1]);
            if (TestAabbAgainstAabb2(bounds[0], bounds[1], lo, hi)) each(o, bounds);
        }
    }

    // --- transforms ---

    static const btTransform& Offset(const ColliderRec& c) { return c.offset; }
    static void SetPlacement(ColliderRec& c, glm::vec3 center, glm::quat localRotation) {
        c.desc.center = center;
        c.desc.localRotation = localRotation;
        c.offset = MakeTransform(center, localRotation);
    }
    btTransform OwnerTransform(const ColliderRec& c) const {
        if (c.body >= 0) return bodies[c.body].rb->getWorldTransform();
        return MakeTransform(c.desc.position, c.desc.rotation);
    }

    void SyncFollowers(BodyRec& b, bool markStale) {
        const btTransform& t = b.rb->getWorldTransform();
        for (int slot : b.colliders) {
            ColliderRec& c = colliders[slot];
            if (!c.ownInWorld) continue;
            const btTransform wt = t * Offset(c);
            c.object->setWorldTransform(wt);
            c.object->setInterpolationWorldTransform(wt);
            if (markStale) MarkStale(c.object.get());
        }
    }

    // --- shapes, bodies, colliders in and out of the world (PhysicsWorldBodies.cpp) ---

    std::unique_ptr<btCollisionShape> BuildShape(ColliderRec& c, const ColliderShape& shape);
    btVector3 ComputeInertia(const BodyRec& b, float mass) const;
    void ApplyBodySettings(BodyRec& b);
    static bool NeedsWorld(const BodyRec& b);
    void AddBodyToWorld(int slot);
    void RemoveBodyFromWorld(BodyRec& b);
    void RebuildBody(int slot);
    void ReinsertBody(int slot);
    void TakeOut(int slot);
    void PutIn(int slot);
    // Takes the collider out of the world, changes its record, and puts it back in: filters,
    // shapes and compounds are only read when a collider goes in.
    template <typename Change>
    void Reinsert(int slot, Change change) {
        TakeOut(slot);
        change(colliders[slot]);
        PutIn(slot);
    }
    void WakeTouching(std::uint64_t serial);
    void WakeBodiesAround(const btCollisionObject& o);
    void Reinsert(int slot);

    // --- the step and its contacts (PhysicsWorldContacts.cpp) ---

    void QueueExits(std::uint64_t serial);
    void PrepareVelocities(float dt);
    void CollectPairs();
    glm::vec3 PointVelocity(int slot, glm::vec3 point) const;
    void Emit(ContactPhase phase, const Pair& p, bool withContact);
    void DiffPairs();
    void Step(float dt);

    // --- joints (PhysicsWorldJoints.cpp) ---

    bool JointWanted(const JointRec& j) const;
    // Puts the body's joints in the world or takes them out, as their bodies now allow.
    void RefreshJoints(const BodyRec& b);
    void TakeJointsOut(const BodyRec& b);
    void ReleaseJoint(int slot);

    // --- queries (PhysicsWorldQueries.cpp) ---

    bool ShapeMeetsSphere(int slot, const btTransform& t, const btCollisionObject* owner, const btVector3& center,
                          float radius);
    bool MeshMeetsSphere(const btCollisionObject* mesh, const btVector3& center, float radius);
    std::vector<int> Overlap(glm::vec3 center, float radius, std::uint32_t mask, QueryTriggers triggers);
    std::optional<PhysicsHit> MakeHit(int slot, const btVector3& point, const btVector3& normal, float distance) const;
    struct RayCallback;
    static void RayIntoBox(const btVector3& from, const btVector3& to, btCollisionObject& o,
                           btCollisionWorld::RayResultCallback& cb);
    struct NearTriangles;
    std::vector<std::optional<PhysicsHit>> Rays(const std::vector<RayQuery>& rays, std::uint32_t mask,
                                                QueryTriggers triggers, BodyId ignore);
    std::optional<PhysicsHit> Sweep(glm::vec3 origin, float radius, glm::vec3 dir, float maxDistance,
                                    std::uint32_t mask, QueryTriggers triggers);
};

}  // namespace engine
