#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <string>
#include <utility>
#include <variant>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kMinMass = 1e-7f;
constexpr float kBoxMargin = 0.04f;

bool IsIdentity(glm::vec3 center, glm::quat rotation) {
    return center == glm::vec3(0.f) && rotation == glm::quat(1.f, 0.f, 0.f, 0.f);
}

}  // namespace

// --- shapes ---

std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::BuildShape(ColliderRec& c, const ColliderShape& shape) {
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
                                  mesh->addTriangle(ToBt(s.vertices[i0]), ToBt(s.vertices[i1]), ToBt(s.vertices[i2]));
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

btVector3 PhysicsWorld::Impl::ComputeInertia(const BodyRec& b, float mass) const {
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

void PhysicsWorld::Impl::ApplyBodySettings(BodyRec& b) {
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
bool PhysicsWorld::Impl::NeedsWorld(const BodyRec& b) {
    return !b.desc.isKinematic || !b.solids.empty();
}

void PhysicsWorld::Impl::AddBodyToWorld(int slot) {
    BodyRec& b = bodies[slot];
    if (b.inWorld || !NeedsWorld(b)) return;
    const int group = b.desc.isKinematic ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter;
    world.addRigidBody(b.rb.get(), group, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
    // addRigidBody resets the activation of what it takes for static.
    if (b.desc.isKinematic) b.rb->forceActivationState(DISABLE_DEACTIVATION);
    RefreshJoints(b);
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyRec& b) {
    if (!b.inWorld) return;
    TakeJointsOut(b);
    ForgetStale(b.rb.get());
    world.removeRigidBody(b.rb.get());
    b.inWorld = false;
}

// Rebuilds the body's shape from its enabled solid colliders.
void PhysicsWorld::Impl::RebuildBody(int slot) {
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
void PhysicsWorld::Impl::ReinsertBody(int slot) {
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

void PhysicsWorld::Impl::TakeOut(int slot) {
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

void PhysicsWorld::Impl::PutIn(int slot) {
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
void PhysicsWorld::Impl::WakeTouching(std::uint64_t serial) {
    for (const Pair& p : previous) {
        if (p.serialA != serial && p.serialB != serial) continue;
        for (int slot : {p.a, p.b}) {
            const ColliderRec& c = colliders[slot];
            if (c.body >= 0 && !bodies[c.body].desc.isKinematic) bodies[c.body].rb->activate(true);
        }
    }
}

void PhysicsWorld::Impl::WakeBodiesAround(const btCollisionObject& o) {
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

void PhysicsWorld::Impl::Reinsert(int slot) {
    TakeOut(slot);
    PutIn(slot);
}

}  // namespace engine
