/*
 * Handles are turned into records, a change is written into the record's description, and helpers
 * of the shared Impl carry it over to Bullet. A handle whose generation has passed finds no
 * record, so setters do nothing and getters return a default. A collider either rides on a body or
 * stands alone at a static pose; changes that Bullet cannot take in place go through taking the
 * collider out and putting it back. Contact events gather in one list until TakeEvents empties it.
 * Queries run in Impl, and the overlap calls turn the slots it finds into user ids or handles.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
// Defaulted where Impl is a complete type, which the unique_ptr needs in order to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// The order of the tests decides. Two statics report nothing even when one is a trigger. After
// that a trigger on either side wins, so a kinematic trigger against a static collider gives
// Trigger, while the same pair without the flag falls through to nullopt. Solid pairs need at
// least one dynamic body to count as a collision.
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
        // Released slots stay in the list with a null rb, so the alive test has to come first.
        if (!b.alive || b.desc.isKinematic || !b.desc.useGravity) continue;
        b.rb->setGravity(ToBt(gravity));
        // A sleeping body would stay where it is under the new gravity, so it is woken by force.
        b.rb->activate(true);
    }
}

glm::vec3 PhysicsWorld::Gravity() const {
    return ToGlm(_impl->world.getGravity());
}

// --- bodies ---

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
    Impl& w = *_impl;
    const int slot = w.bodies.Acquire();
    Impl::BodyRec& b = w.bodies[slot];
    b.desc = desc;
    // Slots are used again after a release, so the lists and the pending angular acceleration
    // start empty here.
    b.colliders.clear();
    b.joints.clear();
    b.solids.clear();
    b.angularAcceleration = glm::vec3(0.f);
    b.compound = std::make_unique<btCompoundShape>();
    // The null motion state means Bullet keeps the pose only in the body itself, which is why the
    // pose calls below read and write the world transform directly. The mass of 1 is not
    // desc.mass; the wanted mass sits in the record.
    btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, b.compound.get());
    b.rb = std::make_unique<btRigidBody>(info);
    // The user index leads from a Bullet object back to its record, and the second index says
    // which kind of record that is.
    b.rb->setUserIndex(slot);
    b.rb->setUserIndex2(kTagBody);
    const btTransform t = MakeTransform(desc.position, desc.rotation);
    b.rb->setWorldTransform(t);
    // Both transforms get the same pose, because a difference between them would count as motion.
    b.rb->setInterpolationWorldTransform(t);
    w.RebuildBody(slot);
    if (!desc.isKinematic) {
        // The factors drop the frozen axes: a velocity of (3, 2, 0) with a linear factor of (1, 0,
        // 1) becomes (3, 0, 0). Kinematic bodies take no starting velocity, since theirs follows
        // from how they are moved.
        b.rb->setLinearVelocity(ToBt(desc.velocity) * b.rb->getLinearFactor());
        b.rb->setAngularVelocity(ToBt(desc.angularVelocity) * b.rb->getAngularFactor());
    }
    return {static_cast<std::uint32_t>(slot), b.generation};
}

// The colliders outlive their body. Each one becomes static at the pose the body had and goes back
// into the world once the body is gone; the joints go with the body.
void PhysicsWorld::DestroyBody(BodyId id) {
    Impl& w = *_impl;
    Impl::BodyRec* b = w.Get(id);
    if (!b) return;
    // The pose and the collider list are copied now, because both are still needed after the body
    // and its lists have been cleared.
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
        // The collider is not taken out of the compound shape one by one, since the whole compound
        // is dropped below.
        c.inCompound = false;
        c.body = -1;
        c.desc.body = {};
        c.desc.position = ToGlm(pose.getOrigin());
        c.desc.rotation = ToGlm(pose.getRotation());
    }
    w.RemoveBodyFromWorld(*b);
    // The loop runs over a copy, so the body's own list may change as joints are released. This
    // has to happen before rb is reset, because Bullet constraints hold references to their
    // bodies.
    for (const int slot : std::vector<int>(b->joints)) w.ReleaseJoint(slot);
    // The rigid body points at the compound, so it goes first.
    b->rb.reset();
    b->compound.reset();
    b->colliders.clear();
    b->solids.clear();
    w.bodies.Release(static_cast<int>(id.slot));
    // By now each of these has body -1 and the stored pose, so it enters as a static collider.
    for (int ci : attached) w.PutIn(ci);
}

bool PhysicsWorld::IsValid(BodyId body) const {
    return _impl->Get(body) != nullptr;
}

BodyKind PhysicsWorld::Kind(BodyId body) const {
    const auto* b = _impl->Get(body);
    return b ? Impl::KindOf(*b) : BodyKind::Static;
}

// Mass reads this stored value back, so its answer does not depend on what Bullet currently holds
// for the body.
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
    // Setting the same value again must stop here, or a moving dynamic body would lose its
    // velocity below.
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

// Drag is only stored, as it is applied in each step: a drag of 2 with a step of 0.02 scales the
// velocity by 1 - 0.04 = 0.96. A negative value would speed the body up, so it becomes 0; with
// this argument order NaN becomes 0 too.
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

// Replaces the whole set of flags. To freeze Y movement together with all rotation, pass 4 + 112 =
// 116 in one call.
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
// Does nothing for a kinematic body. Frozen axes are masked out here as in CreateBody, and the
// body is woken because a sleeping one would not move.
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
    // Bullet divides forces and impulses by the mass, so the mass-independent modes multiply by it
    // first. With mass 4, an acceleration of 5 is sent as a force of 20, and 20 / 4 gives 5 again.
    // An inverse mass of 0 yields 0 here instead of a division by zero.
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
            // Added straight to the velocity, so inertia plays no part; the factor masks only the
            // added share.
            rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor());
            break;
        case ForceMode::Acceleration:
            // Bullet has no torque call that ignores inertia, so the sum waits in the record for
            // the step. Several calls before one step add up.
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

// A stale handle is harmless here: Rotation gives the identity and SetPose then ignores the call.
void PhysicsWorld::SetPosition(BodyId id, glm::vec3 position) {
    SetPose(id, position, Rotation(id));
}
void PhysicsWorld::SetRotation(BodyId id, glm::quat rotation) {
    SetPose(id, Position(id), rotation);
}

// A teleport: both transforms jump together, so the move implies no velocity, and a dynamic body
// keeps the velocity it had. Use Move for a kinematic body that should push others on its way.
void PhysicsWorld::SetPose(BodyId id, glm::vec3 position, glm::quat rotation) {
    auto* b = _impl->Get(id);
    if (!b) return;
    const btTransform t = MakeTransform(position, rotation);
    b->rb->setWorldTransform(t);
    b->rb->setInterpolationWorldTransform(t);
    if (b->inWorld) _impl->MarkStale(b->rb.get());
    // Colliders with a Bullet object of their own are not part of the compound, so they have to be
    // carried along separately.
    _impl->SyncFollowers(*b, true);
    if (!b->desc.isKinematic) b->rb->activate(true);
}

// For a dynamic body this is the same teleport as SetPose. For a kinematic one the distance
// becomes speed: moving it by 0.1 before a step of 0.02 makes it push at 5 units per second.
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
    const int slot = w.colliders.Acquire();
    Impl::ColliderRec& c = w.colliders[slot];
    // Serials only grow, while slots are reused, so age is compared by serial and not by slot.
    c.serial = ++w.nextSerial;
    c.desc = desc;
    Impl::SetPlacement(c, desc.center, desc.localRotation);
    c.ownInWorld = false;
    c.inCompound = false;
    c.body = -1;
    // A layer is a bit position in a 32-bit mask. A bad one falls back to 0 here because a new
    // collider needs some layer; SetLayer keeps the old one instead.
    if (c.desc.layer < 0 || c.desc.layer > 31) {
        Log::Error("PhysicsWorld: collider layer " + std::to_string(c.desc.layer) + " is outside 0-31; using 0");
        c.desc.layer = 0;
    }
    const bool isMesh = std::holds_alternative<MeshShape>(desc.shape);
    if (desc.body) {
        // A mesh, or a body handle that is no longer valid, leaves the collider static at
        // desc.position and desc.rotation. The stored body handle is then cleared to agree with
        // c.body being -1.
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
    // The vertices and indices are needed only for the build above, so the copy is dropped. An
    // empty MeshShape remains, because Attach looks at the stored type to recognise a mesh.
    if (isMesh) c.desc.shape = MeshShape{};
    w.PutIn(slot);
    return w.IdOf(slot);
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
    Impl& w = *_impl;
    Impl::ColliderRec* c = w.Get(id);
    if (!c) return;
    const int slot = static_cast<int>(id.slot);
    // The exits are queued while the record and its handle are still valid; after the release
    // below, this collider could no longer be looked up.
    w.QueueExits(c->serial);
    w.TakeOut(slot);
    // Fetched again, so nothing depends on the record keeping its address during TakeOut.
    c = &w.colliders[slot];
    if (c->body >= 0) {
        auto& list = w.bodies[c->body].colliders;
        list.erase(std::remove(list.begin(), list.end(), slot), list.end());
    }
    // The order follows the pointers: the Bullet object refers to the shape, and a mesh shape
    // refers to its triangle data.
    c->object.reset();
    c->shape.reset();
    c->mesh.reset();
    c->body = -1;
    w.colliders.Release(slot);
}

bool PhysicsWorld::IsValid(ColliderId collider) const {
    return _impl->Get(collider) != nullptr;
}

// A disabled collider leaves the world but keeps its record, handle and body, so it can return
// later. The flag is cleared after TakeOut and set before PutIn, so both run with the collider
// marked enabled.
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
    // The change is passed as a callback instead of being made here, so that Reinsert decides at
    // which point the record changes.
    _impl->Reinsert(static_cast<int>(id.slot), [&](Impl::ColliderRec& rec) { rec.desc.isTrigger = isTrigger; });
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
    _impl->Reinsert(static_cast<int>(id.slot), [&](Impl::ColliderRec& rec) { rec.desc.layer = layer; });
}
// The default for a stale handle, 0, is also a real layer, so use IsValid to tell the two apart.
int PhysicsWorld::Layer(ColliderId id) const {
    const auto* c = _impl->Get(id);
    return c ? c->desc.layer : 0;
}

void PhysicsWorld::SetMask(ColliderId id, std::uint32_t mask) {
    Impl::ColliderRec* c = _impl->Get(id);
    if (!c || c->desc.mask == mask) return;
    _impl->Reinsert(static_cast<int>(id.slot), [&](Impl::ColliderRec& rec) { rec.desc.mask = mask; });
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
    _impl->Reinsert(static_cast<int>(id.slot), [&](Impl::ColliderRec& rec) {
        // Assigning the new shape frees the old one, so the object must let go of it first or it
        // would hold a dangling pointer.
        if (rec.object) rec.object->setCollisionShape(nullptr);
        rec.shape = _impl->BuildShape(rec, shape);
        rec.desc.shape = isMesh ? ColliderShape(MeshShape{}) : shape;
    });
}

void PhysicsWorld::SetOffset(ColliderId id, glm::vec3 center, glm::quat localRotation) {
    Impl::ColliderRec* c = _impl->Get(id);
    if (!c) return;
    const int slot = static_cast<int>(id.slot);
    // Inside a compound the offset is part of the body's own shape, so the collider has to be
    // reinserted. One with its own object can simply be moved, as below.
    if (c->inCompound) {
        _impl->Reinsert(slot, [&](Impl::ColliderRec& rec) { Impl::SetPlacement(rec, center, localRotation); });
        return;
    }
    Impl::SetPlacement(*c, center, localRotation);
    if (c->ownInWorld) {
        // The offset is applied in the owner's space. With the owner at (10, 0, 0) and a center of
        // (0, 1, 0) the shape sits at (10, 1, 0); turn the owner 90 degrees about Z and it sits at
        // (9, 0, 0).
        const btTransform t = _impl->OwnerTransform(*c) * Impl::Offset(*c);
        c->object->setWorldTransform(t);
        c->object->setInterpolationWorldTransform(t);
        _impl->world.updateSingleAabb(c->object.get());
        // Two groups may be asleep: bodies that touched the collider where it was, and bodies near
        // the place it has moved to.
        _impl->WakeTouching(c->serial);
        _impl->WakeBodiesAround(*c->object);
    }
}

// Ignored while the collider rides on a body, which then decides its pose. A collider outside the
// world only has the new pose stored.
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

// Moves a collider to another body, or makes it static when the handle names no living body. Both
// cases meet in targetSlot, where -1 stands for no body, so detaching a static collider returns
// early.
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
    // Taken out while the record still names the old body, as the collider may be part of that
    // body's compound.
    w.TakeOut(slot);
    c = &w.colliders[slot];
    if (c->body >= 0) {
        // The old body's pose becomes the static pose, so a detached collider stays where it was.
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
        // The list stays sorted by age whatever the order of attaching: a collider with serial 5
        // joining serials 3 and 8 goes between them. CreateCollider can append because a new
        // serial is the largest.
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

// Worked out from the records instead of a Bullet object, so it also answers for a collider that
// is not in the world.
glm::vec3 PhysicsWorld::WorldCenter(ColliderId id) const {
    const auto* c = _impl->Get(id);
    if (!c) return glm::vec3(0.f);
    return ToGlm((_impl->OwnerTransform(*c) * Impl::Offset(*c)).getOrigin());
}

std::size_t PhysicsWorld::BodyCount() const {
    return _impl->bodies.AliveCount();
}
std::size_t PhysicsWorld::ColliderCount() const {
    return _impl->colliders.AliveCount();
}
std::size_t PhysicsWorld::JointCount() const {
    return _impl->joints.AliveCount();
}

// --- simulation ---

void PhysicsWorld::Step(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.f)) return;
    _impl->Step(dt);
}

// The reference shows the live list, so its contents change with later steps and with TakeEvents.
const std::vector<ContactEvent>& PhysicsWorld::PendingEvents() const {
    return _impl->events;
}

std::vector<ContactEvent> PhysicsWorld::TakeEvents() {
    std::vector<ContactEvent> out;
    // After the swap the world's list is empty before the caller sees the first event. Each event
    // is handed out once, and changes made while handling them can queue new ones.
    out.swap(_impl->events);
    return out;
}

// --- queries ---

std::vector<std::uint64_t> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, std::uint32_t mask,
                                                       QueryTriggers triggers) const {
    std::vector<std::uint64_t> out;
    // Turns away negative and NaN radii; a radius of 0 passes and tests a single point.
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
    // A direction this short has no usable heading. As above, the negated tests also catch NaN.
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
    // The direction is scaled to length 1, so maxDistance counts in world units: (0, 0, 4) becomes
    // (0, 0, 1). The division is sound because the length was checked above, and the cap holds
    // even for an infinite maxDistance.
    return _impl->Sweep(origin, radius, direction / len, std::min(maxDistance, kMaxQueryDistance), mask, triggers);
}

}  // namespace engine
