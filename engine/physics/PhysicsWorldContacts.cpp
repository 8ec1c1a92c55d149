#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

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

}  // namespace

// Ends every contact of the collider now, with exit events.
void PhysicsWorld::Impl::QueueExits(std::uint64_t serial) {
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

// --- the step ---

void PhysicsWorld::Impl::PrepareVelocities(float dt) {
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
            rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(b.angularAcceleration * dt) * rb.getAngularFactor());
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

void PhysicsWorld::Impl::CollectPairs() {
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
    current.erase(
        std::unique(current.begin(), current.end(), [](const Pair& x, const Pair& y) { return x.Key() == y.Key(); }),
        current.end());
}

glm::vec3 PhysicsWorld::Impl::PointVelocity(int slot, glm::vec3 point) const {
    const ColliderRec& c = colliders[slot];
    if (c.body < 0) return glm::vec3(0.f);
    const BodyRec& b = bodies[c.body];
    const btVector3 r = ToBt(point) - b.rb->getCenterOfMassPosition();
    return ToGlm(b.stepVelocity + b.stepAngularVelocity.cross(r));
}

void PhysicsWorld::Impl::Emit(ContactPhase phase, const Pair& p, bool withContact) {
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

void PhysicsWorld::Impl::DiffPairs() {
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

void PhysicsWorld::Impl::Step(float dt) {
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

}  // namespace engine
