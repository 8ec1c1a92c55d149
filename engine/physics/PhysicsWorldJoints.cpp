/*
 * Makes and destroys the cone-twist joints that tie a body to another body or to the world, and
 * switches them on and off. A joint's slot is also listed on each body it ties, so a body reaches
 * its joints without a search. Existing and being in Bullet's world are separate states:
 * JointWanted decides from the bodies' present state, and RefreshJoints carries that out.
 * CreateJoint and ReleaseJoint keep the record, the bodies' lists and the world in step.
 */
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {
namespace {

// A frame at `anchor` whose X axis (the twist axis of Bullet's cone-twist joint) is `axis`.
btTransform AnchorFrame(glm::vec3 anchor, glm::vec3 axis) {
    const float length = glm::length(axis);
    const btVector3 to = length > 1e-6f ? ToBt(axis / length) : btVector3(0.f, 1.f, 0.f);
    const btVector3 from(1.f, 0.f, 0.f);
    btQuaternion turn;
    // The shortest arc between opposite vectors is not unique, so an axis close to -X gets an
    // explicit half turn about Y, which takes X to -X.
    if (from.dot(to) < -0.9999f) {
        turn = btQuaternion(btVector3(0.f, 1.f, 0.f), SIMD_PI);
    } else {
        turn = shortestArcQuat(from, to);
    }
    return btTransform(turn, ToBt(anchor));
}

}  // namespace

bool PhysicsWorld::Impl::JointWanted(const JointRec& j) const {
    const BodyRec& a = bodies[j.bodyA];
    if (!a.inWorld) return false;
    // With the world as partner only body A could move, so a kinematic A leaves the joint nothing
    // to act on.
    if (j.bodyB < 0) return !a.desc.isKinematic;
    const BodyRec& b = bodies[j.bodyB];
    return b.inWorld && (!a.desc.isKinematic || !b.desc.isKinematic);
}

void PhysicsWorld::Impl::RefreshJoints(const BodyRec& b) {
    for (const int slot : b.joints) {
        JointRec& j = joints[slot];
        const bool wanted = JointWanted(j);
        if (wanted == j.inWorld) continue;
        if (wanted) {
            // The true keeps the two linked bodies from colliding with each other while the joint
            // is in the world.
            world.addConstraint(j.constraint.get(), true);
        } else {
            world.removeConstraint(j.constraint.get());
        }
        j.inWorld = wanted;
    }
}

void PhysicsWorld::Impl::TakeJointsOut(const BodyRec& b) {
    for (const int slot : b.joints) {
        JointRec& j = joints[slot];
        if (!j.inWorld) continue;
        world.removeConstraint(j.constraint.get());
        j.inWorld = false;
    }
}

// Erases the slot from the bodies' joint lists, so a caller must not be iterating one of those
// lists meanwhile.
void PhysicsWorld::Impl::ReleaseJoint(int slot) {
    JointRec& j = joints[slot];
    if (j.inWorld) world.removeConstraint(j.constraint.get());
    j.inWorld = false;
    j.constraint.reset();
    for (const int body : {j.bodyA, j.bodyB}) {
        if (body >= 0) std::erase(bodies[body].joints, slot);
    }
    j.bodyA = j.bodyB = -1;
    joints.Release(slot);
}

JointId PhysicsWorld::CreateJoint(const JointDesc& desc) {
    Impl& w = *_impl;
    Impl::BodyRec* a = w.Get(desc.bodyA);
    Impl::BodyRec* b = desc.bodyB ? w.Get(desc.bodyB) : nullptr;
    if (!a || (desc.bodyB && !b) || a == b) return {};
    const btTransform inA = AnchorFrame(desc.anchor, desc.axis);
    const int slot = w.joints.Acquire();
    Impl::JointRec& j = w.joints[slot];
    j.bodyA = static_cast<int>(desc.bodyA.slot);
    j.bodyB = b ? static_cast<int>(desc.bodyB.slot) : -1;
    const btTransform frame = a->rb->getWorldTransform() * inA;
    if (b) {
        // The same world frame seen from B. Both frames coincide at creation, so the bodies'
        // present pose is the joint's neutral one.
        const btTransform inB = b->rb->getWorldTransform().inverse() * frame;
        j.constraint = std::make_unique<btConeTwistConstraint>(*a->rb, *b->rb, inA, inB);
    } else {
        // Bullet's own one-body joint puts the world's side at the origin; the fixed body holds
        // the anchor where it is now.
        j.constraint = std::make_unique<btConeTwistConstraint>(*a->rb, btTypedConstraint::getFixedBody(), inA, frame);
    }
    const float swing = std::max(0.f, desc.swingSpan);
    j.constraint->setLimit(swing, swing, std::max(0.f, desc.twistSpan));
    j.inWorld = false;
    a->joints.push_back(slot);
    if (b) b->joints.push_back(slot);
    w.RefreshJoints(*a);
    return {static_cast<std::uint32_t>(slot), j.generation};
}

void PhysicsWorld::DestroyJoint(JointId id) {
    if (_impl->Get(id)) _impl->ReleaseJoint(static_cast<int>(id.slot));
}

bool PhysicsWorld::IsValid(JointId joint) const {
    return _impl->Get(joint) != nullptr;
}

bool PhysicsWorld::IsActive(JointId joint) const {
    const Impl::JointRec* j = _impl->Get(joint);
    return j && j->inWorld;
}

}  // namespace engine
