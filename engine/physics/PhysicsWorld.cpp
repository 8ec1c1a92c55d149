#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kMinMass = 1e-7f;
constexpr float kMinSize = 1e-4f;
constexpr float kBoxMargin = 0.04f;
// Rays and sweeps are cut here: beyond any level, within float precision of one.
constexpr float kMaxQueryDistance = 1e4f;

// What a btCollisionObject stands for (user index 2); user index 1 is the slot.
constexpr int kTagCollider = 1;
constexpr int kTagBody = 2;

btVector3 ToBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
btTransform MakeTransform(glm::vec3 position, glm::quat rotation) {
    return btTransform(ToBt(glm::normalize(rotation)), ToBt(position));
}

bool IsIdentity(glm::vec3 center, glm::quat rotation) {
    return center == glm::vec3(0.f) && rotation == glm::quat(1.f, 0.f, 0.f, 0.f);
}

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// The turn from one basis to the other over dt as an angular velocity (what Bullet's
// calculateVelocity gives, by quaternions rather than a matrix inverse; the short way round).
btVector3 TurnRate(const btMatrix3x3& from, const btMatrix3x3& to, btScalar dt) {
    btQuaternion q0, q1;
    from.getRotation(q0);
    to.getRotation(q1);
    btQuaternion d = q1 * q0.inverse();
    d.normalize();
    if (d.w() < 0) d = -d;
    const btVector3 axis(d.x(), d.y(), d.z());
    const btScalar len = axis.length();
    if (len < SIMD_EPSILON) return {0, 0, 0};
    return axis / len * (2 * btAtan2(len, d.w()) / dt);
}

// How deep two boxes (half extents, poses) overlap, by separating axes: none when an axis
// parts them. `normal` points from b towards a.
std::optional<btScalar> BoxesOverlap(const btTransform& ta, const btVector3& ha, const btTransform& tb,
                                     const btVector3& hb, btVector3& normal) {
    const btMatrix3x3& A = ta.getBasis();
    const btMatrix3x3& B = tb.getBasis();
    const btVector3 d = ta.getOrigin() - tb.getOrigin();
    const btVector3 axesA[3] = {A.getColumn(0), A.getColumn(1), A.getColumn(2)};
    const btVector3 axesB[3] = {B.getColumn(0), B.getColumn(1), B.getColumn(2)};
    btScalar best = BT_LARGE_FLOAT;
    auto test = [&](btVector3 axis) {
        const btScalar len = axis.length();
        if (len < btScalar(1e-6)) return true;  // parallel edges: their faces' axes decide
        axis /= len;
        const btScalar ra = ha.x() * btFabs(axesA[0].dot(axis)) + ha.y() * btFabs(axesA[1].dot(axis)) +
                            ha.z() * btFabs(axesA[2].dot(axis));
        const btScalar rb = hb.x() * btFabs(axesB[0].dot(axis)) + hb.y() * btFabs(axesB[1].dot(axis)) +
                            hb.z() * btFabs(axesB[2].dot(axis));
        const btScalar along = d.dot(axis);
        const btScalar overlap = ra + rb - btFabs(along);
        if (overlap < 0) return false;
        if (overlap < best) {
            best = overlap;
            normal = along < 0 ? -axis : axis;
        }
        return true;
    };
    for (const btVector3& a : axesA)
        if (!test(a)) return std::nullopt;
    for (const btVector3& b : axesB)
        if (!test(b)) return std::nullopt;
    for (const btVector3& a : axesA)
        for (const btVector3& b : axesB)
            if (!test(a.cross(b))) return std::nullopt;
    return best;
}

// Box against box when one of them is a trigger. A trigger reports no contact, only that the
// two overlap, so separating axes stand in for Bullet's box clipping, which works out a whole
// contact patch every step. Solid pairs keep Bullet's algorithm.
class TriggerBoxBox final : public btCollisionAlgorithm {
public:
    TriggerBoxBox(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                  const btCollisionObjectWrapper* b)
        : btCollisionAlgorithm(ci),
          _manifold(m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject())) {}
    ~TriggerBoxBox() override { m_dispatcher->releaseManifold(_manifold); }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo&, btManifoldResult* result) override {
        result->setPersistentManifold(_manifold);
        _manifold->clearManifold();
        const auto* boxA = static_cast<const btBoxShape*>(a->getCollisionShape());
        const auto* boxB = static_cast<const btBoxShape*>(b->getCollisionShape());
        btVector3 normal(0, 1, 0);
        if (const auto depth = BoxesOverlap(a->getWorldTransform(), boxA->getHalfExtentsWithMargin(),
                                            b->getWorldTransform(), boxB->getHalfExtentsWithMargin(), normal)) {
            // one point, between the centres: nothing reads where a trigger was touched
            const btVector3 between = (a->getWorldTransform().getOrigin() + b->getWorldTransform().getOrigin()) * 0.5f;
            result->addContactPoint(normal, between, -*depth);
        }
    }
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& out) override { out.push_back(_manifold); }

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override {
            const int flags =
                a->getCollisionObject()->getCollisionFlags() | b->getCollisionObject()->getCollisionFlags();
            if (flags & btCollisionObject::CF_NO_CONTACT_RESPONSE)
                return new (ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerBoxBox)))
                    TriggerBoxBox(ci, a, b);
            return new (ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(btBoxBoxCollisionAlgorithm)))
                btBoxBoxCollisionAlgorithm(nullptr, ci, a, b);
        }
    };

private:
    btPersistentManifold* _manifold;
};

TriggerBoxBox::CreateFunc gBoxBoxCreate;

}  // namespace

struct PhysicsWorld::Impl {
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
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &gBoxBoxCreate);
        // Bullet would otherwise recompute the bounds of every static and sleeping object each step.
        world.setForceUpdateAllAabbs(false);
    }

    ~Impl() {
        // Bullet objects must leave the world before they die.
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

    std::vector<ColliderRec> colliders;
    std::vector<int> freeColliders;
    std::vector<BodyRec> bodies;
    std::vector<int> freeBodies;
    std::uint64_t nextSerial = 0;
    std::size_t colliderCount = 0, bodyCount = 0;

    // Objects moved since their bounds were last brought up to date. A body moved every frame
    // would otherwise pay the broadphase at every move; the step refreshes these once, and
    // queries meet them at their current bounds meanwhile, so what is asked always sees where
    // things are.
    std::vector<btCollisionObject*> staleBounds;

    std::vector<Pair> previous;  // pairs in contact after the last step, sorted by key
    std::vector<Pair> current;   // scratch for the step being evaluated
    std::vector<ContactEvent> events;

    // --- lookup ---

    ColliderRec* Get(ColliderId id) {
        if (!id || id.slot >= colliders.size()) return nullptr;
        ColliderRec& c = colliders[id.slot];
        return c.alive && c.generation == id.generation ? &c : nullptr;
    }
    const ColliderRec* Get(ColliderId id) const { return const_cast<Impl*>(this)->Get(id); }
    BodyRec* Get(BodyId id) {
        if (!id || id.slot >= bodies.size()) return nullptr;
        BodyRec& b = bodies[id.slot];
        return b.alive && b.generation == id.generation ? &b : nullptr;
    }
    const BodyRec* Get(BodyId id) const { return const_cast<Impl*>(this)->Get(id); }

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

    // --- shapes ---

    std::unique_ptr<btCollisionShape> BuildShape(ColliderRec& c, const ColliderShape& shape) {
        c.mesh.reset();
        return std::visit(Overloaded{
                              [](const BoxShape& s) -> std::unique_ptr<btCollisionShape> {
                                  const glm::vec3 h = glm::max(s.halfExtents, glm::vec3(kMinSize));
                                  auto box = std::make_unique<btBoxShape>(ToBt(h));
                                  // Bullet keeps the margin inside the box; small boxes need a smaller one.
                                  box->setMargin(std::min(kBoxMargin, 0.2f * std::min({h.x, h.y, h.z})));
                                  return box;
                              },
                              [](const SphereShape& s) -> std::unique_ptr<btCollisionShape> {
                                  return std::make_unique<btSphereShape>(std::max(s.radius, kMinSize));
                              },
                              [](const CapsuleShape& s) -> std::unique_ptr<btCollisionShape> {
                                  const float r = std::max(s.radius, kMinSize);
                                  return std::make_unique<btCapsuleShape>(r, std::max(0.f, s.height - 2.f * r));
                              },
                              [&c](const MeshShape& s) -> std::unique_ptr<btCollisionShape> {
                                  auto mesh = std::make_unique<btTriangleMesh>(true, false);
                                  const std::size_t n = s.vertices.size();
                                  int skipped = 0;
                                  for (std::size_t i = 0; i + 2 < s.indices.size(); i += 3) {
                                      const auto i0 = s.indices[i], i1 = s.indices[i + 1], i2 = s.indices[i + 2];
                                      if (i0 >= n || i1 >= n || i2 >= n) {
                                          ++skipped;
                                          continue;
                                      }
                                      mesh->addTriangle(ToBt(s.vertices[i0]), ToBt(s.vertices[i1]),
                                                        ToBt(s.vertices[i2]));
                                  }
                                  if (skipped > 0)
                                      Log::Error("PhysicsWorld: mesh collider skipped " + std::to_string(skipped) +
                                                 " triangle(s) with vertex indices out of range");
                                  if (mesh->getNumTriangles() == 0) {
                                      // Bullet cannot build a tree over nothing; an empty compound collides with
                                      // nothing.
                                      return std::make_unique<btCompoundShape>();
                                  }
                                  auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
                                  c.mesh = std::move(mesh);
                                  return shape;
                              },
                          },
                          shape);
    }

    // --- bodies ---

    btVector3 ComputeInertia(const BodyRec& b, float mass) const {
        btVector3 inertia(0.f, 0.f, 0.f);
        if (b.solids.empty()) return inertia;
        if (b.solids.size() > 1) {
            b.compound->calculateLocalInertia(mass, inertia);
            return inertia;
        }
        const ColliderRec& c = colliders[b.solids.front()];
        c.shape->calculateLocalInertia(mass, inertia);
        const glm::vec3 d = c.desc.center;  // parallel axes: the body turns about its origin
        inertia += mass * btVector3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y);
        return inertia;
    }

    void ApplyBodySettings(BodyRec& b) {
        btRigidBody& rb = *b.rb;
        const auto& d = b.desc;
        if (d.isKinematic) {
            rb.setMassProps(0.f, btVector3(0.f, 0.f, 0.f));
        } else {
            const float mass = std::max(d.mass, kMinMass);
            rb.setMassProps(mass, ComputeInertia(b, mass));
        }
        // setMassProps(0) marks the body static; a kinematic body must not be (Bullet skips
        // the kinematic velocity update of static objects).
        int flags =
            rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (d.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb.setCollisionFlags(flags);
        rb.updateInertiaTensor();

        const std::uint32_t k = d.constraints;
        rb.setLinearFactor(btVector3((k & BodyConstraints::FreezePositionX) ? 0.f : 1.f,
                                     (k & BodyConstraints::FreezePositionY) ? 0.f : 1.f,
                                     (k & BodyConstraints::FreezePositionZ) ? 0.f : 1.f));
        rb.setAngularFactor(btVector3((k & BodyConstraints::FreezeRotationX) ? 0.f : 1.f,
                                      (k & BodyConstraints::FreezeRotationY) ? 0.f : 1.f,
                                      (k & BodyConstraints::FreezeRotationZ) ? 0.f : 1.f));
        rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
        rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());

        // Our own gravity flag, so that world gravity changes leave such bodies alone.
        if (d.useGravity) {
            rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(world.getGravity());
        } else {
            rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(btVector3(0.f, 0.f, 0.f));
        }

        if (d.isKinematic) {
            rb.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            rb.forceActivationState(ACTIVE_TAG);
            rb.activate(true);
        }
    }

    // A kinematic body with nothing solid on it (a character carrying only triggers) can meet
    // nothing and is moved by hand: it stays out of Bullet's world, whose broadphase would
    // otherwise move its empty bounds along with every move. Its triggers are objects of their
    // own and stay in; PrepareVelocities keeps its velocity as Bullet would.
    static bool NeedsWorld(const BodyRec& b) { return !b.desc.isKinematic || !b.solids.empty(); }

    void AddBodyToWorld(int slot) {
        BodyRec& b = bodies[slot];
        if (b.inWorld || !NeedsWorld(b)) return;
        const int group = b.desc.isKinematic ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter;
        world.addRigidBody(b.rb.get(), group, btBroadphaseProxy::AllFilter);
        b.inWorld = true;
        // addRigidBody resets the activation of what it takes for static.
        if (b.desc.isKinematic) b.rb->forceActivationState(DISABLE_DEACTIVATION);
    }

    void RemoveBodyFromWorld(BodyRec& b) {
        if (!b.inWorld) return;
        ForgetStale(b.rb.get());
        world.removeRigidBody(b.rb.get());
        b.inWorld = false;
    }

    // Rebuilds the body's shape from its enabled solid colliders.
    void RebuildBody(int slot) {
        BodyRec& b = bodies[slot];
        RemoveBodyFromWorld(b);
        b.solids.clear();
        b.layerBits = 0;
        b.maskUnion = 0;
        for (int ci : b.colliders) {
            const ColliderRec& c = colliders[ci];
            if (!c.inCompound) continue;
            b.solids.push_back(ci);
            b.layerBits |= 1u << c.desc.layer;
            b.maskUnion |= c.desc.mask;
        }
        auto compound = std::make_unique<btCompoundShape>();
        btCollisionShape* shape = compound.get();
        if (b.solids.size() == 1 &&
            IsIdentity(colliders[b.solids[0]].desc.center, colliders[b.solids[0]].desc.localRotation)) {
            shape = colliders[b.solids[0]].shape.get();
        } else {
            for (int ci : b.solids) compound->addChildShape(Offset(colliders[ci]), colliders[ci].shape.get());
        }
        b.rb->setCollisionShape(shape);
        b.compound = std::move(compound);
        ApplyBodySettings(b);
        AddBodyToWorld(slot);
    }

    // Re-adds the body and its triggers, so the broadphase filters their pairs anew.
    void ReinsertBody(int slot) {
        BodyRec& b = bodies[slot];
        RemoveBodyFromWorld(b);
        ApplyBodySettings(b);
        AddBodyToWorld(slot);
        for (int ci : b.colliders) {
            if (!colliders[ci].ownInWorld) continue;
            TakeOut(ci);
            PutIn(ci);
        }
    }

    // --- colliders in and out of the world ---

    void TakeOut(int slot) {
        ColliderRec& c = colliders[slot];
        if (!c.ownInWorld && !c.inCompound) return;
        WakeTouching(c.serial);
        if (c.ownInWorld) {
            ForgetStale(c.object.get());
            world.removeCollisionObject(c.object.get());
            c.ownInWorld = false;
        }
        if (c.inCompound) {
            c.inCompound = false;
            RebuildBody(c.body);
        }
    }

    void PutIn(int slot) {
        ColliderRec& c = colliders[slot];
        if (!c.desc.enabled || c.ownInWorld || c.inCompound) return;
        if (c.body >= 0 && !c.desc.isTrigger) {
            c.inCompound = true;
            RebuildBody(c.body);
            return;
        }
        if (!c.object) {
            c.object = std::make_unique<btCollisionObject>();
            c.object->setUserIndex(slot);
            c.object->setUserIndex2(kTagCollider);
        }
        c.object->setCollisionShape(c.shape.get());
        int flags = c.body >= 0 ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (c.desc.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        c.object->setCollisionFlags(flags);
        const btTransform t = OwnerTransform(c) * Offset(c);
        c.object->setWorldTransform(t);
        c.object->setInterpolationWorldTransform(t);
        // Triggers keep testing against sleeping bodies; static solids rest like static
        // bodies do, so a sleeping body on the floor keeps its contact without new tests.
        c.object->forceActivationState(c.desc.isTrigger || c.body >= 0 ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        const int group = c.body >= 0 ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::StaticFilter;
        world.addCollisionObject(c.object.get(), group, btBroadphaseProxy::AllFilter);
        c.ownInWorld = true;
        if (c.body < 0 && !c.desc.isTrigger) WakeBodiesAround(*c.object);
    }

    // Bodies resting on something that changes must notice: a sleeping pair is not tested again.
    void WakeTouching(std::uint64_t serial) {
        for (const Pair& p : previous) {
            if (p.serialA != serial && p.serialB != serial) continue;
            for (int slot : {p.a, p.b}) {
                const ColliderRec& c = colliders[slot];
                if (c.body >= 0 && !bodies[c.body].desc.isKinematic) bodies[c.body].rb->activate(true);
            }
        }
    }

    void WakeBodiesAround(const btCollisionObject& o) {
        struct Waker : btBroadphaseAabbCallback {
            bool process(const btBroadphaseProxy* proxy) override {
                auto* rb = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
                if (rb && !rb->isStaticOrKinematicObject()) rb->activate(true);
                return true;
            }
        } waker;
        RefreshBounds();
        btVector3 lo, hi;
        o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
        broadphase.aabbTest(lo, hi, waker);
    }

    // Ends every contact of the collider now, with exit events.
    void QueueExits(std::uint64_t serial) {
        auto ends = [serial](const Pair& p) { return p.serialA == serial || p.serialB == serial; };
        for (const Pair& p : previous) {
            if (!ends(p)) continue;
            ContactEvent e;
            e.phase = ContactPhase::Exit;
            e.kind = p.kind;
            e.a = p.idA;
            e.b = p.idB;
            e.userA = p.userA;
            e.userB = p.userB;
            events.push_back(e);
        }
        WakeTouching(serial);
        previous.erase(std::remove_if(previous.begin(), previous.end(), ends), previous.end());
    }

    void Reinsert(int slot) {
        TakeOut(slot);
        PutIn(slot);
    }

    // --- the step ---

    void PrepareVelocities(float dt) {
        for (BodyRec& b : bodies) {
            if (!b.alive) continue;
            btRigidBody& rb = *b.rb;
            if (b.desc.isKinematic) {
                // Bullet derives it from the Move during the step; work it out the same way.
                btVector3 lin, ang(0.f, 0.f, 0.f);
                const btTransform& from = rb.getInterpolationWorldTransform();
                const btTransform& to = rb.getWorldTransform();
                lin = (to.getOrigin() - from.getOrigin()) / dt;
                if (!(from.getBasis() == to.getBasis())) ang = TurnRate(from.getBasis(), to.getBasis(), dt);
                b.stepVelocity = lin;
                b.stepAngularVelocity = ang;
                if (!b.inWorld) {
                    // What the step does for the kinematic bodies it holds (saveKinematicState):
                    // the velocity of the last move, and its pose as the start of the next.
                    rb.setLinearVelocity(lin);
                    rb.setAngularVelocity(ang);
                    rb.setInterpolationWorldTransform(to);
                }
                continue;
            }
            if (b.angularAcceleration != glm::vec3(0.f)) {
                rb.setAngularVelocity(rb.getAngularVelocity() +
                                      ToBt(b.angularAcceleration * dt) * rb.getAngularFactor());
                b.angularAcceleration = glm::vec3(0.f);
            }
            if (!rb.isActive()) continue;
            if (b.desc.drag > 0.f) rb.setLinearVelocity(rb.getLinearVelocity() * std::max(0.f, 1.f - b.desc.drag * dt));
            if (b.desc.angularDrag > 0.f)
                rb.setAngularVelocity(rb.getAngularVelocity() * std::max(0.f, 1.f - b.desc.angularDrag * dt));
            b.stepVelocity = rb.getLinearVelocity();
            b.stepAngularVelocity = rb.getAngularVelocity();
        }
    }

    void CollectPairs() {
        current.clear();
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* o0 = m->getBody0();
            const btCollisionObject* o1 = m->getBody1();
            for (int j = 0; j < m->getNumContacts(); ++j) {
                // Bullet keeps a point while the surfaces are within the pair's breaking threshold
                // (about 2 cm): that counts as touching. The solver already brakes for such a
                // near point, so waiting for real overlap would report the impact late and slow.
                const btManifoldPoint& pt = m->getContactPoint(j);
                if (pt.getDistance() > m->getContactBreakingThreshold()) continue;
                int s0 = Resolve(o0, pt.m_index0);
                int s1 = Resolve(o1, pt.m_index1);
                if (s0 < 0 || s1 < 0) continue;
                const auto kind = Report(s0, s1);
                if (!kind) continue;
                glm::vec3 normal = ToGlm(pt.m_normalWorldOnB);  // from body 1 towards body 0
                if (colliders[s1].serial < colliders[s0].serial) {
                    std::swap(s0, s1);
                    normal = -normal;
                }
                Pair p;
                p.serialA = colliders[s0].serial;
                p.serialB = colliders[s1].serial;
                p.kind = *kind;
                p.a = s0;
                p.b = s1;
                p.idA = IdOf(s0);
                p.idB = IdOf(s1);
                p.userA = colliders[s0].desc.userId;
                p.userB = colliders[s1].desc.userId;
                p.depth = -pt.getDistance();
                p.point = ToGlm(pt.getPositionWorldOnB());
                p.normal = normal;
                current.push_back(p);
            }
        }
        // One entry per pair: the deepest point.
        std::sort(current.begin(), current.end(), [](const Pair& x, const Pair& y) {
            if (x.Key() != y.Key()) return x.Key() < y.Key();
            return x.depth > y.depth;
        });
        current.erase(std::unique(current.begin(), current.end(),
                                  [](const Pair& x, const Pair& y) { return x.Key() == y.Key(); }),
                      current.end());
    }

    glm::vec3 PointVelocity(int slot, glm::vec3 point) const {
        const ColliderRec& c = colliders[slot];
        if (c.body < 0) return glm::vec3(0.f);
        const BodyRec& b = bodies[c.body];
        const btVector3 r = ToBt(point) - b.rb->getCenterOfMassPosition();
        return ToGlm(b.stepVelocity + b.stepAngularVelocity.cross(r));
    }

    void Emit(ContactPhase phase, const Pair& p, bool withContact) {
        ContactEvent e;
        e.phase = phase;
        e.kind = p.kind;
        e.a = p.idA;
        e.b = p.idB;
        e.userA = p.userA;
        e.userB = p.userB;
        if (withContact && p.kind == ContactKind::Collision) {
            e.point = p.point;
            e.normal = p.normal;
            e.relativeVelocity = PointVelocity(p.a, p.point) - PointVelocity(p.b, p.point);
        }
        events.push_back(e);
    }

    void DiffPairs() {
        std::size_t i = 0, j = 0;
        while (i < previous.size() || j < current.size()) {
            if (j == current.size() || (i < previous.size() && previous[i].Key() < current[j].Key())) {
                Emit(ContactPhase::Exit, previous[i++], false);
            } else if (i == previous.size() || current[j].Key() < previous[i].Key()) {
                Emit(ContactPhase::Enter, current[j++], true);
            } else {
                Emit(ContactPhase::Stay, current[j++], true);
                ++i;
            }
        }
        previous.swap(current);
    }

    void Step(float dt) {
        PrepareVelocities(dt);
        // Bullet's step refreshes the bounds of what is awake (triggers and kinematic bodies
        // always are); what moved while asleep is refreshed here, once.
        for (btCollisionObject* o : staleBounds) {
            o->setUserIndex3(0);
            if (!o->isActive() && o->getBroadphaseHandle()) world.updateSingleAabb(o);
        }
        staleBounds.clear();
        for (BodyRec& b : bodies) b.awakeAtStep = b.alive && b.rb->isActive();
        // One substep of exactly dt: the caller owns the fixed step.
        world.stepSimulation(dt, 0, dt);
        // Only dynamic bodies moved in the step, and only those awake at its start or its end:
        // kinematic ones go where they are moved between steps. Queries before the next step
        // must see the poses the step produced.
        for (BodyRec& b : bodies) {
            if (!b.alive || b.desc.isKinematic) continue;
            if (!b.awakeAtStep && !b.rb->isActive()) continue;
            if (b.inWorld) MarkStale(b.rb.get());
            SyncFollowers(b, true);
        }
        CollectPairs();
        DiffPairs();
    }

    // --- queries ---

    // Whether the collider's shape, placed at `t`, reaches within `radius` of `center`. Boxes,
    // spheres and capsules are measured directly (the hunters ask every frame); meshes ask Bullet.
    bool ShapeMeetsSphere(int slot, const btTransform& t, const btCollisionObject* owner, const btVector3& center,
                          float radius) {
        const ColliderRec& c = colliders[slot];
        return std::visit(Overloaded{
                              [&](const SphereShape& s) {
                                  return t.getOrigin().distance(center) <= radius + std::max(s.radius, kMinSize);
                              },
                              [&](const BoxShape& s) {
                                  const btVector3 local = t.invXform(center);
                                  const glm::vec3 h = glm::max(s.halfExtents, glm::vec3(kMinSize));
                                  const btVector3 nearest(std::clamp(local.x(), -h.x, h.x),
                                                          std::clamp(local.y(), -h.y, h.y),
                                                          std::clamp(local.z(), -h.z, h.z));
                                  return local.distance(nearest) <= radius;
                              },
                              [&](const CapsuleShape& s) {
                                  const float r = std::max(s.radius, kMinSize);
                                  const float half = std::max(0.f, 0.5f * s.height - r);
                                  const btVector3 local = t.invXform(center);
                                  const btVector3 axis(0.f, std::clamp(local.y(), -half, half), 0.f);
                                  return local.distance(axis) <= radius + r;
                              },
                              [&](const MeshShape&) { return MeshMeetsSphere(owner, center, radius); },
                          },
                          c.desc.shape);
    }

    bool MeshMeetsSphere(const btCollisionObject* mesh, const btVector3& center, float radius) {
        struct Callback : btCollisionWorld::ContactResultCallback {
            bool hit = false;
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                // The closest-point tests also report near misses.
                if (cp.getDistance() <= 0.f) hit = true;
                return 0.f;
            }
        };
        btSphereShape sphere(std::max(radius, kMinSize));
        btCollisionObject probe;
        probe.setCollisionShape(&sphere);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), center));
        Callback cb;
        world.contactPairTest(&probe, const_cast<btCollisionObject*>(mesh), cb);
        return cb.hit;
    }

    std::vector<int> Overlap(glm::vec3 center, float radius, std::uint32_t mask, QueryTriggers triggers) {
        struct Candidates : btBroadphaseAabbCallback {
            std::vector<const btCollisionObject*> objects;
            bool process(const btBroadphaseProxy* proxy) override {
                const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (!IsStale(o)) objects.push_back(o);  // moved ones are met where they are now, below
                return true;
            }
        } candidates;
        const btVector3 c = ToBt(center);
        const btVector3 r(radius, radius, radius);
        broadphase.aabbTest(c - r, c + r, candidates);
        ForMovedWithin(c - r, c + r,
                       [&](const btCollisionObject* o, const btVector3*) { candidates.objects.push_back(o); });

        std::vector<int> hits;
        for (const btCollisionObject* o : candidates.objects) {
            if (!QueryAccepts(o, mask, triggers)) continue;
            if (o->getUserIndex2() == kTagCollider) {
                const int slot = o->getUserIndex();
                if (ShapeMeetsSphere(slot, o->getWorldTransform(), o, c, radius)) hits.push_back(slot);
                continue;
            }
            const BodyRec& b = bodies[o->getUserIndex()];
            const btTransform& bt = o->getWorldTransform();
            const bool compound = b.rb->getCollisionShape()->isCompound();
            for (std::size_t i = 0; i < b.solids.size(); ++i) {
                const int slot = b.solids[i];
                if (!QueryAccepts(slot, mask, triggers)) continue;
                const btTransform t = compound ? bt * b.compound->getChildTransform(static_cast<int>(i)) : bt;
                if (ShapeMeetsSphere(slot, t, o, c, radius)) hits.push_back(slot);
            }
        }
        std::sort(hits.begin(), hits.end(), [this](int x, int y) { return colliders[x].serial < colliders[y].serial; });
        hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
        return hits;
    }

    std::optional<PhysicsHit> MakeHit(int slot, const btVector3& point, const btVector3& normal, float distance) const {
        if (slot < 0) return std::nullopt;
        PhysicsHit hit;
        hit.collider = IdOf(slot);
        hit.userId = colliders[slot].desc.userId;
        hit.point = ToGlm(point);
        hit.normal = glm::normalize(ToGlm(normal));
        hit.distance = distance;
        return hit;
    }

    struct RayCallback : btCollisionWorld::RayResultCallback {
        const Impl& impl;
        std::uint32_t mask;
        QueryTriggers triggers;
        int slot = -1;
        btVector3 normal{0.f, 0.f, 0.f};
        RayCallback(const Impl& i, std::uint32_t m, QueryTriggers t) : impl(i), mask(m), triggers(t) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return impl.QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            const int s = impl.Resolve(r.m_collisionObject, index);
            if (s < 0 || !impl.QueryAccepts(s, mask, triggers) || r.m_hitFraction >= m_closestHitFraction)
                return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            slot = s;
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
    };

    // A ray against a box collider of its own, as Bullet's convex cast answers it (the surface
    // with the margin, no hit from inside) but by slabs: the general cast iterates, and the
    // ground under a character is mostly boxes.
    static void RayIntoBox(const btVector3& from, const btVector3& to, btCollisionObject& o,
                           btCollisionWorld::RayResultCallback& cb) {
        const btTransform& t = o.getWorldTransform();
        const btVector3 half = static_cast<const btBoxShape*>(o.getCollisionShape())->getHalfExtentsWithMargin();
        const btVector3 a = t.invXform(from);
        const btVector3 d = t.invXform(to) - a;
        btScalar enter = 0, exit = 1;
        int axis = -1;
        btScalar side = 0;
        for (int i = 0; i < 3; ++i) {
            if (btFabs(d[i]) < btScalar(1e-12)) {
                if (a[i] < -half[i] || a[i] > half[i]) return;
                continue;
            }
            btScalar near = (-half[i] - a[i]) / d[i];
            btScalar far = (half[i] - a[i]) / d[i];
            if (near > far) std::swap(near, far);
            if (near > enter) {
                enter = near;
                axis = i;
                side = d[i] > 0 ? -1 : 1;
            }
            exit = std::min(exit, far);
            if (enter > exit) return;
        }
        if (axis < 0 || !(enter < cb.m_closestHitFraction)) return;  // from inside, or beyond a nearer hit
        btVector3 normal(0, 0, 0);
        normal[axis] = side;
        btCollisionWorld::LocalRayResult hit(&o, nullptr, t.getBasis() * normal, enter);
        cb.addSingleResult(hit, true);
    }

    // Triangles of a mesh, in its own space, and rays cast against them as Bullet's ray test
    // casts against a mesh (its triangle test; the normal turned into the world).
    struct NearTriangles : btTriangleCallback {
        btTransform toLocal;
        std::vector<btVector3> corners;  // three per triangle
        std::vector<std::pair<int, int>> ids;  // part and index of each
        void processTriangle(btVector3* triangle, int part, int index) override {
            corners.insert(corners.end(), triangle, triangle + 3);
            ids.emplace_back(part, index);
        }
        void Cast(const btVector3& from, const btVector3& to, const btCollisionObject& o,
                  btCollisionWorld::RayResultCallback& cb) {
            struct Hits : btTriangleRaycastCallback {
                btCollisionWorld::RayResultCallback& result;
                const btCollisionObject& object;
                Hits(const btVector3& a, const btVector3& b, btCollisionWorld::RayResultCallback& r,
                     const btCollisionObject& o)
                    : btTriangleRaycastCallback(a, b, r.m_flags), result(r), object(o) {}
                btScalar reportHit(const btVector3& normal, btScalar fraction, int part, int index) override {
                    btCollisionWorld::LocalShapeInfo info;
                    info.m_shapePart = part;
                    info.m_triangleIndex = index;
                    btCollisionWorld::LocalRayResult hit(&object, &info, object.getWorldTransform().getBasis() * normal,
                                                         fraction);
                    return result.addSingleResult(hit, true);
                }
            } hits(toLocal * from, toLocal * to, cb, o);
            hits.m_hitFraction = cb.m_closestHitFraction;
            for (std::size_t t = 0; t < ids.size(); ++t)
                hits.processTriangle(&corners[3 * t], ids[t].first, ids[t].second);
        }
    };

    std::vector<std::optional<PhysicsHit>> Rays(const std::vector<RayQuery>& rays, std::uint32_t mask,
                                                QueryTriggers triggers, BodyId ignore) {
        std::vector<std::optional<PhysicsHit>> out(rays.size());
        struct Segment {
            btVector3 from, to;
            float length = 0.f;
            // for the bounds tests the broadphase makes for a ray
            btScalar reach = 0;
            btVector3 inverse;  // of the unit direction, large where it is 0
            unsigned int signs[3] = {0, 0, 0};
        };
        std::vector<Segment> segments(rays.size());
        btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
        bool any = false;
        for (std::size_t i = 0; i < rays.size(); ++i) {
            const float len = glm::length(rays[i].direction);
            if (!(len > 1e-6f) || !(rays[i].maxDistance > 0.f)) continue;
            Segment& s = segments[i];
            s.length = std::min(rays[i].maxDistance, kMaxQueryDistance);
            s.from = ToBt(rays[i].origin);
            s.to = ToBt(rays[i].origin + rays[i].direction / len * s.length);
            const btVector3 along = s.to - s.from;
            s.reach = along.length();
            const btVector3 dir = along / s.reach;
            s.inverse.setValue(dir.x() == 0 ? BT_LARGE_FLOAT : 1 / dir.x(), dir.y() == 0 ? BT_LARGE_FLOAT : 1 / dir.y(),
                               dir.z() == 0 ? BT_LARGE_FLOAT : 1 / dir.z());
            for (int k = 0; k < 3; ++k) s.signs[k] = s.inverse[k] < 0;
            lo.setMin(s.from);
            lo.setMin(s.to);
            hi.setMax(s.from);
            hi.setMax(s.to);
            any = true;
        }
        if (!any) return out;

        struct Candidates : btBroadphaseAabbCallback {
            const Impl& impl;
            std::uint32_t mask;
            QueryTriggers triggers;
            int ignored;
            struct Candidate {
                btCollisionObject* object;
                btVector3 bounds[2];
                int triangles = -1;  // a mesh's triangles near the bundle: index into `near`
            };
            std::vector<Candidate> objects;
            Candidates(const Impl& i, std::uint32_t m, QueryTriggers t, int ig)
                : impl(i), mask(m), triggers(t), ignored(ig) {}
            bool Wanted(const btCollisionObject* o) const {
                if (ignored >= 0) {
                    if (o->getUserIndex2() == kTagBody && o->getUserIndex() == ignored) return false;
                    if (o->getUserIndex2() == kTagCollider && impl.colliders[o->getUserIndex()].body == ignored)
                        return false;
                }
                return impl.QueryAccepts(o, mask, triggers);
            }
            bool process(const btBroadphaseProxy* proxy) override {
                auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
                // moved ones are met where they are now, below
                if (!IsStale(o) && Wanted(o)) objects.push_back({o, {proxy->m_aabbMin, proxy->m_aabbMax}});
                return true;
            }
        } candidates(*this, mask, triggers, Get(ignore) ? static_cast<int>(ignore.slot) : -1);
        if (rays.size() == 1) {
            // One ray, maybe a long one across the map: the tree is walked along it, not over
            // the whole box it spans.
            struct Along : btBroadphaseRayCallback {
                Candidates& into;
                explicit Along(Candidates& c) : into(c) {}
                bool process(const btBroadphaseProxy* proxy) override { return into.process(proxy); }
            } along(candidates);
            const Segment& s = segments[0];
            along.m_rayDirectionInverse = s.inverse;
            for (int k = 0; k < 3; ++k) along.m_signs[k] = s.signs[k];
            along.m_lambda_max = s.reach;
            broadphase.rayTest(s.from, s.to, along);
        } else {
            broadphase.aabbTest(lo, hi, candidates);
        }
        ForMovedWithin(lo, hi, [&](btCollisionObject* o, const btVector3* bounds) {
            if (candidates.Wanted(o)) candidates.objects.push_back({o, {bounds[0], bounds[1]}});
        });

        // A mesh's triangles near a bundle of several rays are gathered once for all of them;
        // a single ray walks the mesh's tree instead.
        std::vector<NearTriangles> near;
        if (rays.size() > 1) {
            for (Candidates::Candidate& c : candidates.objects) {
                if (c.object->getCollisionShape()->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) continue;
                NearTriangles& n = near.emplace_back();
                n.toLocal = c.object->getWorldTransform().inverse();
                btVector3 localLo, localHi;
                btTransformAabb(lo, hi, 0.f, n.toLocal, localLo, localHi);
                static_cast<btConcaveShape*>(c.object->getCollisionShape())->processAllTriangles(&n, localLo, localHi);
                c.triangles = static_cast<int>(near.size()) - 1;
            }
        }

        for (std::size_t i = 0; i < rays.size(); ++i) {
            const Segment& s = segments[i];
            if (!(s.length > 0.f)) continue;
            RayCallback cb(*this, mask, triggers);
            const btTransform from(btQuaternion::getIdentity(), s.from), to(btQuaternion::getIdentity(), s.to);
            for (const Candidates::Candidate& candidate : candidates.objects) {
                btCollisionObject* o = candidate.object;
                btScalar enter = 0;
                if (!btRayAabb2(s.from, s.inverse, s.signs, candidate.bounds, enter, 0,
                                s.reach * cb.m_closestHitFraction))
                    continue;
                if (o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
                    RayIntoBox(s.from, s.to, *o, cb);
                    continue;
                }
                if (candidate.triangles >= 0) {
                    near[static_cast<std::size_t>(candidate.triangles)].Cast(s.from, s.to, *o, cb);
                    continue;
                }
                btCollisionWorld::rayTestSingle(from, to, o, o->getCollisionShape(), o->getWorldTransform(), cb);
            }
            if (cb.slot >= 0)
                out[i] = MakeHit(cb.slot, s.from.lerp(s.to, cb.m_closestHitFraction), cb.normal,
                                 cb.m_closestHitFraction * s.length);
        }
        return out;
    }

    std::optional<PhysicsHit> Sweep(glm::vec3 origin, float radius, glm::vec3 dir, float maxDistance,
                                    std::uint32_t mask, QueryTriggers triggers) {
        struct Callback : btCollisionWorld::ConvexResultCallback {
            const Impl& impl;
            std::uint32_t mask;
            QueryTriggers triggers;
            int slot = -1;
            btVector3 point{0.f, 0.f, 0.f}, normal{0.f, 0.f, 0.f};
            Callback(const Impl& i, std::uint32_t m, QueryTriggers t) : impl(i), mask(m), triggers(t) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return impl.QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
            }
            btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
                const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
                const int s = impl.Resolve(r.m_hitCollisionObject, index);
                if (s < 0 || !impl.QueryAccepts(s, mask, triggers) || r.m_hitFraction >= m_closestHitFraction)
                    return m_closestHitFraction;
                m_closestHitFraction = r.m_hitFraction;
                slot = s;
                point = r.m_hitPointLocal;  // Bullet reports it in world space
                normal = normalInWorldSpace
                             ? r.m_hitNormalLocal
                             : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
                return r.m_hitFraction;
            }
        };
        btSphereShape sphere(std::max(radius, kMinSize));
        const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
        const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * maxDistance));
        Callback cb(*this, mask, triggers);
        RefreshBounds(mask, triggers);
        world.convexSweepTest(&sphere, from, to, cb, 0.f);
        if (cb.slot < 0) return std::nullopt;
        return MakeHit(cb.slot, cb.point, cb.normal, cb.m_closestHitFraction * maxDistance);
    }
};

// ---------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

std::optional<ContactKind> PhysicsWorld::PairReport(BodyKind a, bool triggerA, BodyKind b, bool triggerB) {
    if (a == BodyKind::Static && b == BodyKind::Static) return std::nullopt;
    if (triggerA || triggerB) return ContactKind::Trigger;
    if (a == BodyKind::Dynamic || b == BodyKind::Dynamic) return ContactKind::Collision;
    return std::nullopt;
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    _impl->world.setGravity(ToBt(gravity));
    // Bullet only hands the new gravity to awake bodies.
    for (auto& b : _impl->bodies) {
        if (!b.alive || b.desc.isKinematic || !b.desc.useGravity) continue;
        b.rb->setGravity(ToBt(gravity));
        b.rb->activate(true);
    }
}

glm::vec3 PhysicsWorld::Gravity() const {
    return ToGlm(_impl->world.getGravity());
}

// --- bodies ---

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
    Impl& w = *_impl;
    int slot;
    if (!w.freeBodies.empty()) {
        slot = w.freeBodies.back();
        w.freeBodies.pop_back();
    } else {
        slot = static_cast<int>(w.bodies.size());
        w.bodies.emplace_back();
    }
    Impl::BodyRec& b = w.bodies[slot];
    b.alive = true;
    if (++b.generation == 0) b.generation = 1;
    b.desc = desc;
    b.colliders.clear();
    b.solids.clear();
    b.angularAcceleration = glm::vec3(0.f);
    b.compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, b.compound.get());
    b.rb = std::make_unique<btRigidBody>(info);
    b.rb->setUserIndex(slot);
    b.rb->setUserIndex2(kTagBody);
    const btTransform t = MakeTransform(desc.position, desc.rotation);
    b.rb->setWorldTransform(t);
    b.rb->setInterpolationWorldTransform(t);
    w.RebuildBody(slot);
    if (!desc.isKinematic) {
        b.rb->setLinearVelocity(ToBt(desc.velocity) * b.rb->getLinearFactor());
        b.rb->setAngularVelocity(ToBt(desc.angularVelocity) * b.rb->getAngularFactor());
    }
    ++w.bodyCount;
    return {static_cast<std::uint32_t>(slot), b.generation};
}

void PhysicsWorld::DestroyBody(BodyId id) {
    Impl& w = *_impl;
    Impl::BodyRec* b = w.Get(id);
    if (!b) return;
    const btTransform pose = b->rb->getWorldTransform();
    const std::vector<int> attached = b->colliders;
    for (int ci : attached) {
        auto& c = w.colliders[ci];
        w.WakeTouching(c.serial);
        if (c.ownInWorld) {
            w.ForgetStale(c.object.get());
            w.world.removeCollisionObject(c.object.get());
            c.ownInWorld = false;
        }
        c.inCompound = false;
        c.body = -1;
        c.desc.body = {};
        c.desc.position = ToGlm(pose.getOrigin());
        c.desc.rotation = ToGlm(pose.getRotation());
    }
    w.RemoveBodyFromWorld(*b);
    b->rb.reset();
    b->compound.reset();
    b->colliders.clear();
    b->solids.clear();
    b->alive = false;
    w.freeBodies.push_back(static_cast<int>(id.slot));
    --w.bodyCount;
    for (int ci : attached) w.PutIn(ci);
}

bool PhysicsWorld::IsValid(BodyId body) const {
    return _impl->Get(body) != nullptr;
}

BodyKind PhysicsWorld::Kind(BodyId body) const {
    const auto* b = _impl->Get(body);
    return b ? Impl::KindOf(*b) : BodyKind::Static;
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
    if (auto* b = _impl->Get(id)) {
        b->desc.mass = mass;
        _impl->ApplyBodySettings(*b);
    }
}
float PhysicsWorld::Mass(BodyId id) const {
    const auto* b = _impl->Get(id);
    return b ? b->desc.mass : 0.f;
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
    if (auto* b = _impl->Get(id)) {
        b->desc.useGravity = useGravity;
        _impl->ApplyBodySettings(*b);
    }
}
bool PhysicsWorld::UseGravity(BodyId id) const {
    const auto* b = _impl->Get(id);
    return b && b->desc.useGravity;
}

void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
    auto* b = _impl->Get(id);
    if (!b || b->desc.isKinematic == kinematic) return;
    b->desc.isKinematic = kinematic;
    // A body let go starts at rest, whatever its kinematic moves implied.
    b->rb->setLinearVelocity(btVector3(0.f, 0.f, 0.f));
    b->rb->setAngularVelocity(btVector3(0.f, 0.f, 0.f));
    b->rb->setInterpolationWorldTransform(b->rb->getWorldTransform());
    _impl->ReinsertBody(static_cast<int>(id.slot));
}
bool PhysicsWorld::IsKinematic(BodyId id) const {
    const auto* b = _impl->Get(id);
    return b && b->desc.isKinematic;
}

void PhysicsWorld::SetDrag(BodyId id, float drag) {
    if (auto* b = _impl->Get(id)) b->desc.drag = std::max(0.f, drag);
}
float PhysicsWorld::Drag(BodyId id) const {
    const auto* b = _impl->Get(id);
    return b ? b->desc.drag : 0.f;
}
void PhysicsWorld::SetAngularDrag(BodyId id, float angularDrag) {
    if (auto* b = _impl->Get(id)) b->desc.angularDrag = std::max(0.f, angularDrag);
}
float PhysicsWorld::AngularDrag(BodyId id) const {
    const auto* b = _impl->Get(id);
    return b ? b->desc.angularDrag : 0.f;
}

void PhysicsWorld::SetConstraints(BodyId id, std::uint32_t constraints) {
    if (auto* b = _impl->Get(id)) {
        b->desc.constraints = constraints;
        _impl->ApplyBodySettings(*b);
    }
}
std::uint32_t PhysicsWorld::Constraints(BodyId id) const {
    const auto* b = _impl->Get(id);
    return b ? b->desc.constraints : 0u;
}

glm::vec3 PhysicsWorld::Velocity(BodyId id) const {
    const auto* b = _impl->Get(id);
    return b ? ToGlm(b->rb->getLinearVelocity()) : glm::vec3(0.f);
}
void PhysicsWorld::SetVelocity(BodyId id, glm::vec3 velocity) {
    auto* b = _impl->Get(id);
    if (!b || b->desc.isKinematic) return;
    b->rb->setLinearVelocity(ToBt(velocity) * b->rb->getLinearFactor());
    b->rb->activate(true);
}
glm::vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
    const auto* b = _impl->Get(id);
    return b ? ToGlm(b->rb->getAngularVelocity()) : glm::vec3(0.f);
}
void PhysicsWorld::SetAngularVelocity(BodyId id, glm::vec3 angularVelocity) {
    auto* b = _impl->Get(id);
    if (!b || b->desc.isKinematic) return;
    b->rb->setAngularVelocity(ToBt(angularVelocity) * b->rb->getAngularFactor());
    b->rb->activate(true);
}

void PhysicsWorld::AddForce(BodyId id, glm::vec3 force, ForceMode mode) {
    auto* b = _impl->Get(id);
    if (!b || b->desc.isKinematic) return;
    btRigidBody& rb = *b->rb;
    const btVector3 f = ToBt(force);
    const btScalar mass = rb.getInvMass() > 0.f ? 1.f / rb.getInvMass() : 0.f;
    switch (mode) {
        case ForceMode::Force:
            rb.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            rb.applyCentralForce(f * mass);
            break;
        case ForceMode::Impulse:
            rb.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            rb.applyCentralImpulse(f * mass);
            break;
    }
    rb.activate(true);
}

void PhysicsWorld::AddTorque(BodyId id, glm::vec3 torque, ForceMode mode) {
    auto* b = _impl->Get(id);
    if (!b || b->desc.isKinematic) return;
    btRigidBody& rb = *b->rb;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            rb.applyTorque(t);
            break;
        case ForceMode::Impulse:
            rb.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor());
            break;
        case ForceMode::Acceleration:
            b->angularAcceleration += torque;
            break;
    }
    rb.activate(true);
}

glm::vec3 PhysicsWorld::Position(BodyId id) const {
    const auto* b = _impl->Get(id);
    return b ? ToGlm(b->rb->getWorldTransform().getOrigin()) : glm::vec3(0.f);
}
glm::quat PhysicsWorld::Rotation(BodyId id) const {
    const auto* b = _impl->Get(id);
    return b ? ToGlm(b->rb->getWorldTransform().getRotation()) : glm::quat(1.f, 0.f, 0.f, 0.f);
}

void PhysicsWorld::SetPosition(BodyId id, glm::vec3 position) {
    SetPose(id, position, Rotation(id));
}
void PhysicsWorld::SetRotation(BodyId id, glm::quat rotation) {
    SetPose(id, Position(id), rotation);
}

void PhysicsWorld::SetPose(BodyId id, glm::vec3 position, glm::quat rotation) {
    auto* b = _impl->Get(id);
    if (!b) return;
    const btTransform t = MakeTransform(position, rotation);
    b->rb->setWorldTransform(t);
    b->rb->setInterpolationWorldTransform(t);
    if (b->inWorld) _impl->MarkStale(b->rb.get());
    _impl->SyncFollowers(*b, true);
    if (!b->desc.isKinematic) b->rb->activate(true);
}

void PhysicsWorld::Move(BodyId id, glm::vec3 position, glm::quat rotation) {
    auto* b = _impl->Get(id);
    if (!b) return;
    if (!b->desc.isKinematic) {
        SetPose(id, position, rotation);
        return;
    }
    // The interpolation transform keeps the old pose: Bullet derives the body's velocity
    // from the two in the next step, and the solver pushes with it.
    b->rb->setWorldTransform(MakeTransform(position, rotation));
    if (b->inWorld) _impl->MarkStale(b->rb.get());
    _impl->SyncFollowers(*b, true);
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
    const auto* b = _impl->Get(id);
    return b && b->rb->getActivationState() == ISLAND_SLEEPING;
}
void PhysicsWorld::WakeUp(BodyId id) {
    auto* b = _impl->Get(id);
    if (b && !b->desc.isKinematic) b->rb->activate(true);
}

// --- colliders ---

ColliderId PhysicsWorld::CreateCollider(const ColliderDesc& desc) {
    Impl& w = *_impl;
    int slot;
    if (!w.freeColliders.empty()) {
        slot = w.freeColliders.back();
        w.freeColliders.pop_back();
    } else {
        slot = static_cast<int>(w.colliders.size());
        w.colliders.emplace_back();
    }
    Impl::ColliderRec& c = w.colliders[slot];
    c.alive = true;
    if (++c.generation == 0) c.generation = 1;
    c.serial = ++w.nextSerial;
    c.desc = desc;
    Impl::SetPlacement(c, desc.center, desc.localRotation);
    c.ownInWorld = false;
    c.inCompound = false;
    c.body = -1;
    if (c.desc.layer < 0 || c.desc.layer > 31) {
        Log::Error("PhysicsWorld: collider layer " + std::to_string(c.desc.layer) + " is outside 0-31; using 0");
        c.desc.layer = 0;
    }
    const bool isMesh = std::holds_alternative<MeshShape>(desc.shape);
    if (desc.body) {
        if (Impl::BodyRec* b = w.Get(desc.body); b && !isMesh) {
            c.body = static_cast<int>(desc.body.slot);
            b->colliders.push_back(slot);  // the newest collider sorts last
        } else {
            Log::Error(isMesh ? "PhysicsWorld: a mesh collider cannot ride on a body; it stays static"
                              : "PhysicsWorld: collider created on a destroyed body; it stays static");
            c.desc.body = {};
        }
    }
    c.shape = w.BuildShape(c, desc.shape);
    if (isMesh) c.desc.shape = MeshShape{};
    ++w.colliderCount;
    w.PutIn(slot);
    return w.IdOf(slot);
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
    Impl& w = *_impl;
    Impl::ColliderRec* c = w.Get(id);
    if (!c) return;
    const int slot = static_cast<int>(id.slot);
    w.QueueExits(c->serial);
    w.TakeOut(slot);
    c = &w.colliders[slot];
    if (c->body >= 0) {
        auto& list = w.bodies[c->body].colliders;
        list.erase(std::remove(list.begin(), list.end(), slot), list.end());
    }
    c->object.reset();
    c->shape.reset();
    c->mesh.reset();
    c->alive = false;
    c->body = -1;
    w.freeColliders.push_back(slot);
    --w.colliderCount;
}

bool PhysicsWorld::IsValid(ColliderId collider) const {
    return _impl->Get(collider) != nullptr;
}

void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    Impl::ColliderRec* c = _impl->Get(id);
    if (!c || c->desc.enabled == enabled) return;
    const int slot = static_cast<int>(id.slot);
    if (!enabled) {
        _impl->QueueExits(c->serial);
        _impl->TakeOut(slot);
        _impl->colliders[slot].desc.enabled = false;
    } else {
        c->desc.enabled = true;
        _impl->PutIn(slot);
    }
}
bool PhysicsWorld::Enabled(ColliderId id) const {
    const auto* c = _impl->Get(id);
    return c && c->desc.enabled;
}

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
    Impl::ColliderRec* c = _impl->Get(id);
    if (!c || c->desc.isTrigger == isTrigger) return;
    const int slot = static_cast<int>(id.slot);
    _impl->TakeOut(slot);
    _impl->colliders[slot].desc.isTrigger = isTrigger;
    _impl->PutIn(slot);
}
bool PhysicsWorld::IsTrigger(ColliderId id) const {
    const auto* c = _impl->Get(id);
    return c && c->desc.isTrigger;
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
    Impl::ColliderRec* c = _impl->Get(id);
    if (!c || c->desc.layer == layer) return;
    if (layer < 0 || layer > 31) {
        Log::Error("PhysicsWorld: collider layer " + std::to_string(layer) + " is outside 0-31; unchanged");
        return;
    }
    const int slot = static_cast<int>(id.slot);
    _impl->TakeOut(slot);
    _impl->colliders[slot].desc.layer = layer;
    _impl->PutIn(slot);
}
int PhysicsWorld::Layer(ColliderId id) const {
    const auto* c = _impl->Get(id);
    return c ? c->desc.layer : 0;
}

void PhysicsWorld::SetMask(ColliderId id, std::uint32_t mask) {
    Impl::ColliderRec* c = _impl->Get(id);
    if (!c || c->desc.mask == mask) return;
    const int slot = static_cast<int>(id.slot);
    _impl->TakeOut(slot);
    _impl->colliders[slot].desc.mask = mask;
    _impl->PutIn(slot);
}
std::uint32_t PhysicsWorld::Mask(ColliderId id) const {
    const auto* c = _impl->Get(id);
    return c ? c->desc.mask : 0u;
}

std::uint64_t PhysicsWorld::UserId(ColliderId id) const {
    const auto* c = _impl->Get(id);
    return c ? c->desc.userId : 0u;
}

void PhysicsWorld::SetShape(ColliderId id, const ColliderShape& shape) {
    Impl::ColliderRec* c = _impl->Get(id);
    if (!c) return;
    const bool isMesh = std::holds_alternative<MeshShape>(shape);
    if (isMesh && c->body >= 0) {
        Log::Error("PhysicsWorld: a mesh collider cannot ride on a body; shape unchanged");
        return;
    }
    const int slot = static_cast<int>(id.slot);
    _impl->TakeOut(slot);
    auto& rec = _impl->colliders[slot];
    if (rec.object) rec.object->setCollisionShape(nullptr);
    rec.shape = _impl->BuildShape(rec, shape);
    rec.desc.shape = isMesh ? ColliderShape(MeshShape{}) : shape;
    _impl->PutIn(slot);
}

void PhysicsWorld::SetOffset(ColliderId id, glm::vec3 center, glm::quat localRotation) {
    Impl::ColliderRec* c = _impl->Get(id);
    if (!c) return;
    const int slot = static_cast<int>(id.slot);
    if (c->inCompound) {
        _impl->TakeOut(slot);
        Impl::SetPlacement(_impl->colliders[slot], center, localRotation);
        _impl->PutIn(slot);
        return;
    }
    Impl::SetPlacement(*c, center, localRotation);
    if (c->ownInWorld) {
        const btTransform t = _impl->OwnerTransform(*c) * Impl::Offset(*c);
        c->object->setWorldTransform(t);
        c->object->setInterpolationWorldTransform(t);
        _impl->world.updateSingleAabb(c->object.get());
        _impl->WakeTouching(c->serial);
        _impl->WakeBodiesAround(*c->object);
    }
}

void PhysicsWorld::SetStaticPose(ColliderId id, glm::vec3 position, glm::quat rotation) {
    Impl::ColliderRec* c = _impl->Get(id);
    if (!c || c->body >= 0) return;
    c->desc.position = position;
    c->desc.rotation = rotation;
    if (!c->ownInWorld) return;
    const btTransform t = _impl->OwnerTransform(*c) * Impl::Offset(*c);
    c->object->setWorldTransform(t);
    c->object->setInterpolationWorldTransform(t);
    _impl->world.updateSingleAabb(c->object.get());
    _impl->WakeTouching(c->serial);
    _impl->WakeBodiesAround(*c->object);
}

void PhysicsWorld::Attach(ColliderId id, BodyId bodyId) {
    Impl& w = *_impl;
    Impl::ColliderRec* c = w.Get(id);
    if (!c) return;
    Impl::BodyRec* target = w.Get(bodyId);
    const int targetSlot = target ? static_cast<int>(bodyId.slot) : -1;
    if (c->body == targetSlot) return;
    if (target && std::holds_alternative<MeshShape>(c->desc.shape)) {
        Log::Error("PhysicsWorld: a mesh collider cannot ride on a body; it stays static");
        return;
    }
    const int slot = static_cast<int>(id.slot);
    w.TakeOut(slot);
    c = &w.colliders[slot];
    if (c->body >= 0) {
        const btTransform pose = w.bodies[c->body].rb->getWorldTransform();
        c->desc.position = ToGlm(pose.getOrigin());
        c->desc.rotation = ToGlm(pose.getRotation());
        auto& list = w.bodies[c->body].colliders;
        list.erase(std::remove(list.begin(), list.end(), slot), list.end());
    }
    c->body = targetSlot;
    c->desc.body = target ? bodyId : BodyId{};
    if (target) {
        auto& list = target->colliders;
        const auto at = std::lower_bound(list.begin(), list.end(), slot,
                                         [&w](int x, int y) { return w.colliders[x].serial < w.colliders[y].serial; });
        list.insert(at, slot);
    }
    w.PutIn(slot);
}

BodyId PhysicsWorld::AttachedBody(ColliderId id) const {
    const auto* c = _impl->Get(id);
    if (!c || c->body < 0) return {};
    return {static_cast<std::uint32_t>(c->body), _impl->bodies[c->body].generation};
}

glm::vec3 PhysicsWorld::WorldCenter(ColliderId id) const {
    const auto* c = _impl->Get(id);
    if (!c) return glm::vec3(0.f);
    return ToGlm((_impl->OwnerTransform(*c) * Impl::Offset(*c)).getOrigin());
}

std::size_t PhysicsWorld::BodyCount() const {
    return _impl->bodyCount;
}
std::size_t PhysicsWorld::ColliderCount() const {
    return _impl->colliderCount;
}

// --- simulation ---

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.f)) return;
    _impl->Step(dt);
}

const std::vector<ContactEvent>& PhysicsWorld::PendingEvents() const {
    return _impl->events;
}

std::vector<ContactEvent> PhysicsWorld::TakeEvents() {
    std::vector<ContactEvent> out;
    out.swap(_impl->events);
    return out;
}

// --- queries ---

std::vector<std::uint64_t> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, std::uint32_t mask,
                                                       QueryTriggers triggers) const {
    std::vector<std::uint64_t> out;
    if (!(radius >= 0.f)) return out;
    for (int slot : _impl->Overlap(center, radius, mask, triggers)) out.push_back(_impl->colliders[slot].desc.userId);
    return out;
}

std::vector<ColliderId> PhysicsWorld::OverlapSphereColliders(glm::vec3 center, float radius, std::uint32_t mask,
                                                             QueryTriggers triggers) const {
    std::vector<ColliderId> out;
    if (!(radius >= 0.f)) return out;
    for (int slot : _impl->Overlap(center, radius, mask, triggers)) out.push_back(_impl->IdOf(slot));
    return out;
}

std::optional<PhysicsHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                std::uint32_t mask, QueryTriggers triggers) const {
    const float len = glm::length(direction);
    if (!(len > 1e-6f) || !(maxDistance > 0.f)) return std::nullopt;
    // One ray is a bundle of one: the same answer as Bullet's ray test, boxes met by slabs.
    return _impl->Rays({RayQuery{origin, direction, maxDistance}}, mask, triggers, BodyId{})[0];
}

std::vector<std::optional<PhysicsHit>> PhysicsWorld::Raycasts(const std::vector<RayQuery>& rays, std::uint32_t mask,
                                                              QueryTriggers triggers, BodyId ignore) const {
    return _impl->Rays(rays, mask, triggers, ignore);
}

std::optional<PhysicsHit> PhysicsWorld::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                                   float maxDistance, std::uint32_t mask,
                                                   QueryTriggers triggers) const {
    const float len = glm::length(direction);
    if (!(len > 1e-6f) || !(maxDistance > 0.f) || !(radius >= 0.f)) return std::nullopt;
    return _impl->Sweep(origin, radius, direction / len, std::min(maxDistance, kMaxQueryDistance), mask, triggers);
}

}  // namespace engine
