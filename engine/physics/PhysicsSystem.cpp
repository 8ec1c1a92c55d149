/*
 * Keeps the physics world and the engine's components in step. Components register through Enable,
 * and each fixed step sends their changes to the world, advances it, writes the dynamic bodies'
 * poses back to their transforms and then calls the contact hooks. Each component remembers what
 * the world was last told, so unchanged ones send nothing. Colliders are known to the world by a
 * user id, which leads back to the component through _byUserId. The lists hold Refs, and a
 * component counts as this system's while its _system points here.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Poses are recomputed from transforms each step; smaller differences are float noise and
// must not make the world rebuild a body.
constexpr float kPoseTolerance = 1e-5f;
constexpr float kTurnTolerance = 1e-6f;

// Compared per axis, limits included. A NaN on either side fails the comparison, so such a pose is
// near nothing.
bool Near(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = glm::abs(a - b);
    return d.x <= kPoseTolerance && d.y <= kPoseTolerance && d.z <= kPoseTolerance;
}

// A quaternion and its negative are the same turn: (1, 0, 0, 0) and (-1, 0, 0, 0) differ by 2 in w
// yet must count as near, hence the second compare.
bool Near(glm::quat a, glm::quat b) {
    auto close = [](glm::quat x, glm::quat y) {
        return std::abs(x.w - y.w) <= kTurnTolerance && std::abs(x.x - y.x) <= kTurnTolerance &&
               std::abs(x.y - y.y) <= kTurnTolerance && std::abs(x.z - y.z) <= kTurnTolerance;
    };
    return close(a, b) || close(a, -b);
}

// Position and rotation are left at their defaults; Enable fills them in for a new body, and
// SyncBody handles the pose apart from these settings.
BodyDesc SettingsOf(const Rigidbody& rb) {
    BodyDesc d;
    d.mass = rb.mass;
    d.drag = rb.drag;
    d.angularDrag = rb.angularDrag;
    d.useGravity = rb.useGravity;
    d.isKinematic = rb.isKinematic;
    d.constraints = static_cast<std::uint32_t>(rb.constraints);
    return d;
}

// An exception from one hook is logged and stops here, so the remaining receivers and events are
// still served.
template <typename F>
void Guarded(const char* hook, Component& c, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + hook + " of '" + c.name() + "': " + e.what());
    } catch (...) {
        Log::Error(std::string("Exception in ") + hook + " of '" + c.name() + "': unknown exception");
    }
}

// Every behaviour of the collider's object, and of its rigidbody's object when that is another.
// `idle` names the hook's bit when it is a Stay hook: behaviours that showed the empty base one
// are left out (a lasting contact would call them every step).
template <typename F>
void Send(Collider& self, const Ref<Collider>& other, const char* hook, F&& call, int idle = -1) {
    // Held as Refs because a hook may destroy either object. The second target stays empty when
    // the body sits on the collider's own object, which keeps its behaviours from being called
    // twice.
    std::array<Ref<GameObject>, 2> targets{Ref<GameObject>(&self.gameObject()), Ref<GameObject>()};
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
        targets[1] = Ref<GameObject>(&rb->gameObject());
    for (const Ref<GameObject>& target : targets) {
        if (!target || target->IsDestroyPending() || !target->activeInHierarchy()) continue;
        // Gathered before the first call, since a hook may add or remove components and that would
        // upset a loop over the live list.
        std::vector<Ref<Component>> receivers;
        for (const auto& c : target->components())
            if (c->IsBehaviour() && !c->IsDestroyPending() && !(idle >= 0 && c->IsIdleHook(idle)))
                receivers.emplace_back(c.get());
        for (const Ref<Component>& r : receivers) {
            // Checked again before each call: an earlier receiver may have destroyed this one or
            // the other collider.
            if (!r || !other || r->IsDestroyPending()) continue;
            Guarded(hook, *r, [&] { call(*r, *other); });
        }
    }
}

}  // namespace

// All bits set means that every layer meets every other until a pair is ignored.
PhysicsSystem::PhysicsSystem() : _world(std::make_unique<PhysicsWorld>()) {
    _layerMasks.fill(kAllLayers);
}

// Components may outlive the system, so their pointers to it are cleared first.
PhysicsSystem::~PhysicsSystem() {
    Detach();
    if (Engine::HasCurrent()) Engine::Current().RemoveSystem(*this);
}

// Returns the engine's installed system, or installs the shared one. The reset happens just once
// per engine, because from then on FindSystem finds the shared system and returns early.
PhysicsSystem& PhysicsSystem::Current() {
    Engine& engine = Engine::Current();
    if (auto* installed = engine.FindSystem<PhysicsSystem>()) return *installed;
    // One engine exists at a time: a shared system missing from the current engine was left
    // by an earlier one, and what it holds belonged to objects that are gone.
    static PhysicsSystem shared;
    shared.Reset();
    engine.AddSystem(shared);
    return shared;
}

// Detaches before the world is replaced, since the components' ids belong to the old one.
// _nextUserId is not set back, so user ids go on counting and an old one is not handed out again.
void PhysicsSystem::Reset() {
    Detach();
    _layerMasks.fill(kAllLayers);
    _syncedFrame = -1;
    _world = std::make_unique<PhysicsWorld>();
}

// Clears the pointer and world id in each component still alive, so that its next Enable registers
// it as new. The world itself is left as it is; Reset replaces it.
void PhysicsSystem::Detach() {
    for (const Ref<Collider>& ref : _colliders) {
        if (Collider* c = ref.Get()) {
            c->_system = nullptr;
            c->_id = {};
            c->_body = nullptr;
        }
    }
    for (const Ref<Rigidbody>& ref : _bodies) {
        if (Rigidbody* rb = ref.Get()) {
            rb->_system = nullptr;
            rb->_id = {};
        }
    }
    for (const Ref<CharacterJoint>& ref : _joints) {
        if (CharacterJoint* j = ref.Get()) {
            j->_system = nullptr;
            j->_id = {};
        }
    }
    _colliders.clear();
    _byUserId.clear();
    _bodies.clear();
    _joints.clear();
}

// --- layers ---

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("Physics: IgnoreLayerCollision takes layers 0-31");
        return;
    }
    // The matrix is kept symmetric: ignoring 3 and 5 clears bit 5 in the mask of layer 3 and bit 3
    // in the mask of layer 5. Colliders already in the world get the new mask at their next sync.
    if (ignore) {
        _layerMasks[a] &= ~(1u << b);
        _layerMasks[b] &= ~(1u << a);
    } else {
        _layerMasks[a] |= 1u << b;
        _layerMasks[b] |= 1u << a;
    }
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
    // Layers out of range can't be ignored, so the answer is false, without an error line.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !((_layerMasks[a] >> b) & 1u);
}

// A layer outside 0-31 has no row in the matrix and meets everything.
std::uint32_t PhysicsSystem::LayerCollisionMask(int layer) const {
    return layer >= 0 && layer < 32 ? _layerMasks[layer] : kAllLayers;
}

// --- lookup ---

Collider* PhysicsSystem::FindCollider(std::uint64_t userId) const {
    // Null for an unknown id and also for a collider that has died since, so callers must check.
    auto it = _byUserId.find(userId);
    return it == _byUserId.end() ? nullptr : it->second.Get();
}

Collider* PhysicsSystem::FindCollider(ColliderId id) const {
    return FindCollider(_world->UserId(id));
}

// --- colliders ---

void PhysicsSystem::Enable(Collider& c) {
    // True at the first enable and after a Detach or Forget, which both clear _system. A collider
    // that was merely disabled keeps its user id and its place in the list.
    if (c._system != this) {
        c._system = this;
        c._userId = ++_nextUserId;
        _byUserId[c._userId] = Ref<Collider>(&c);
        _colliders.emplace_back(&c);
    }
    // Disable leaves the collider in the world, switched off, so it is switched on again here. The
    // sync then catches up on what changed meanwhile.
    if (c._id) _world->SetEnabled(c._id, true);
    SyncCollider(c);
}

void PhysicsSystem::Disable(Collider& c) {
    if (c._id) _world->SetEnabled(c._id, false);
}

// For a collider being destroyed. The user id goes as well, so contact events still waiting for it
// find no collider and are dropped.
void PhysicsSystem::Forget(Collider& c) {
    if (c._id) _world->DestroyCollider(c._id);
    c._id = {};
    c._body = nullptr;
    _byUserId.erase(c._userId);
    // It stays in _colliders until the next step drops dead entries: every pass over the list
    // skips what is no longer this system's, and removing it here would make tearing down a
    // scene cost its colliders squared.
    c._system = nullptr;
}

// Brings one collider up to date in three stages: find its body, work out its pose, then create it
// in the world or send what differs from the last time. Both stamps and the remembered values
// serve to skip work for a collider that did not change.
void PhysicsSystem::SyncCollider(Collider& c) {
    const Transform& t = c.transform();
    // The body it rides on changes only when components, parents or bodies do.
    Rigidbody* body = c._body;
    const std::uint64_t components = ComponentsStamp();
    if (!c._id || c._componentsSeen != components || c._bodiesSeen != _bodyGeneration) {
        body = nullptr;
        // A mesh collider gets no body even below a Rigidbody, which keeps it static.
        if (!dynamic_cast<MeshCollider*>(&c)) {
            Rigidbody* nearest = c.gameObject().GetComponentInParent<Rigidbody>();
            // A body that is disabled or not yet enabled has no id and can't carry anything; the
            // collider is then static. Enabling the body syncs the collider again.
            if (nearest && nearest->_system == this && nearest->_id) body = nearest;
        }
        c._componentsSeen = components;
        c._bodiesSeen = _bodyGeneration;
    }
    const int layer = c.gameObject().layer();
    const std::uint32_t mask = LayerCollisionMask(layer);

    // The shape's pose: in the world for static colliders, relative to the body otherwise. The
    // body is the object's or an ancestor's, so the object's stamp covers both placements.
    const std::uint64_t stamp = t.worldStamp();
    const glm::quat shapeRotation = c.ShapeRotation();
    glm::vec3 scale, posePosition;
    glm::quat poseRotation;
    if (c._id && stamp == c._poseStamp && body == c._poseBody && c.center == c._centerSeen &&
        shapeRotation == c._shapeRotationSeen) {
        scale = c._scale;
        posePosition = c._posePosition;
        poseRotation = c._poseRotation;
    } else {
        // The scale goes into the shape and the centre; the body's own pose carries position and
        // rotation without scale.
        scale = t.lossyScale();
        // On the body's own object the offset needs no trip through world space, which would add
        // float noise. With scale (2, 1, 1) and centre (1, 0, 0) it is (2, 0, 0).
        if (body && &body->gameObject() == &c.gameObject()) {
            posePosition = scale * c.center;
            poseRotation = shapeRotation;
        } else {
            posePosition = t.TransformPoint(c.center);
            poseRotation = t.rotation() * shapeRotation;
            if (body) {
                const Transform& bt = body->transform();
                const glm::quat inv = glm::inverse(bt.rotation());
                // From world space into the body's: for an unturned body at (5, 0, 0), a centre at
                // (7, 0, 0) becomes the offset (2, 0, 0).
                posePosition = inv * (posePosition - bt.position());
                poseRotation = inv * poseRotation;
            }
        }
        // The new pose is not stored here: _posePosition and _poseRotation hold what the world was
        // last told. Moves below the tolerance therefore add up until they are large enough to be
        // sent.
        c._poseStamp = stamp;
        c._poseBody = body;
        c._centerSeen = c.center;
        c._shapeRotationSeen = shapeRotation;
        c._scale = scale;
    }

    if (!c._id) {
        std::optional<ColliderShape> shape = c.BuildShape(scale);
        // With no shape there is still no id, so each later sync asks BuildShape again.
        if (!shape) return;
        ColliderDesc d;
        d.shape = std::move(*shape);
        d.isTrigger = c.isTrigger;
        d.layer = layer;
        d.mask = mask;
        d.userId = c._userId;
        // The two placements use different fields: an offset within the body, or a pose in the
        // world.
        if (body) {
            d.body = body->_id;
            d.center = posePosition;
            d.localRotation = poseRotation;
        } else {
            d.position = posePosition;
            d.rotation = poseRotation;
        }
        c._id = _world->CreateCollider(d);
        // Records what the world was just told, so the next sync has nothing to send unless
        // something changes.
        c._body = body;
        c._trigger = c.isTrigger;
        c._layer = layer;
        c._mask = mask;
        c._shapeKey = c.ShapeOf(scale);
        c._posePosition = posePosition;
        c._poseRotation = poseRotation;
        return;
    }

    bool poseDirty = false;
    // The pose changes its meaning here, between world space and the body's space, so it must be
    // sent even if the numbers happen to be near the old ones.
    if (body != c._body) {
        _world->Attach(c._id, body ? body->_id : BodyId{});
        // A static collider's pose is the shape's own: no offset on top.
        if (!body) _world->SetOffset(c._id, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
        c._body = body;
        poseDirty = true;
    }
    if (c.isTrigger != c._trigger) {
        _world->SetTrigger(c._id, c.isTrigger);
        c._trigger = c.isTrigger;
    }
    if (layer != c._layer) {
        _world->SetLayer(c._id, layer);
        c._layer = layer;
    }
    if (mask != c._mask) {
        _world->SetMask(c._id, mask);
        c._mask = mask;
    }
    // The key is cheap to compare, while building a shape may copy a whole mesh, so BuildShape
    // runs after the key has changed.
    if (const Collider::ShapeKey key = c.ShapeOf(scale); key != c._shapeKey) {
        if (std::optional<ColliderShape> shape = c.BuildShape(scale)) _world->SetShape(c._id, *shape);
        c._shapeKey = key;
    }
    if (poseDirty || !Near(posePosition, c._posePosition) || !Near(poseRotation, c._poseRotation)) {
        if (body) {
            _world->SetOffset(c._id, posePosition, poseRotation);
        } else {
            _world->SetStaticPose(c._id, posePosition, poseRotation);
        }
        c._posePosition = posePosition;
        c._poseRotation = poseRotation;
    }
}

// --- bodies ---

void PhysicsSystem::Enable(Rigidbody& rb) {
    if (rb._system != this) {
        rb._system = this;
        _bodies.emplace_back(&rb);
    }
    // A body that already has an id is not made twice. The settings and pose it is created with
    // are recorded as sent, so the first SyncBody after this finds nothing to do.
    if (!rb._id) {
        BodyDesc d = SettingsOf(rb);
        d.position = rb.transform().position();
        d.rotation = rb.transform().rotation();
        rb._id = _world->CreateBody(d);
        rb._sent = d;
        rb._lastPosition = d.position;
        rb._lastRotation = d.rotation;
        rb._poseStamp = rb.transform().worldStamp();
        // Makes colliders look up their body again at their next sync; the component stamp alone
        // need not change when a body is enabled.
        ++_bodyGeneration;
    }
    // Colliders enabled before the body ride on it from now on.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true))
        if (c->_system == this && c->InWorld()) SyncCollider(*c);
}

// Takes the body out of the world and makes its colliders static. The id is cleared and the
// generation raised before the loop, because SyncCollider relies on both to stop choosing this
// body.
void PhysicsSystem::Disable(Rigidbody& rb) {
    if (!rb._id) return;
    _world->DestroyBody(rb._id);  // its colliders stay, static, until they sync again
    rb._id = {};
    ++_bodyGeneration;
    for (const Ref<Collider>& ref : _colliders) {
        Collider* c = ref.Get();
        if (!c || c->_body != &rb) continue;
        c->_body = nullptr;
        // Static from now on: its pose is the shape's own, sent afresh at its next sync.
        _world->SetOffset(c->_id, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
        c->_posePosition = glm::vec3(std::numeric_limits<float>::quiet_NaN());
        // Colliders that are switched off are left for their own next Enable, which syncs them.
        if (c->InWorld()) SyncCollider(*c);
    }
}

// Sends the settings that differ from the last ones sent, then the pose if game code moved the
// transform. A disabled body has no id and is skipped.
void PhysicsSystem::SyncBody(Rigidbody& rb) {
    if (!rb._id) return;
    const BodyDesc want = SettingsOf(rb);
    BodyDesc& sent = rb._sent;
    if (want.mass != sent.mass) _world->SetMass(rb._id, want.mass);
    if (want.drag != sent.drag) _world->SetDrag(rb._id, want.drag);
    if (want.angularDrag != sent.angularDrag) _world->SetAngularDrag(rb._id, want.angularDrag);
    if (want.useGravity != sent.useGravity) _world->SetUseGravity(rb._id, want.useGravity);
    if (want.constraints != sent.constraints) _world->SetConstraints(rb._id, want.constraints);
    // Sent before the pose below, so that Move or SetPose reaches a body that is already of the
    // matching kind.
    if (want.isKinematic != sent.isKinematic) _world->SetKinematic(rb._id, want.isKinematic);
    sent.mass = want.mass;
    sent.drag = want.drag;
    sent.angularDrag = want.angularDrag;
    sent.useGravity = want.useGravity;
    sent.constraints = want.constraints;
    sent.isKinematic = want.isKinematic;

    const Transform& t = rb.transform();
    const std::uint64_t stamp = t.worldStamp();
    // An unchanged stamp means the transform did not move since it was last read or written back,
    // so its position and rotation need not be computed.
    if (stamp == rb._poseStamp) return;
    rb._poseStamp = stamp;
    const glm::vec3 p = t.position();
    const glm::quat q = t.rotation();
    // The stamp may also change for other reasons, such as a new scale; the pose is sent only if
    // it really differs.
    if (p != rb._lastPosition || q != rb._lastRotation) {
        if (rb.isKinematic) {
            _world->Move(rb._id, p, q);
        } else {
            _world->SetPose(rb._id, p, q);
        }
        rb._lastPosition = p;
        rb._lastRotation = q;
    }
}

// --- joints ---

void PhysicsSystem::Enable(CharacterJoint& j) {
    if (j._system != this) {
        j._system = this;
        _joints.emplace_back(&j);
    }
    SyncJoint(j);
}

// Also used by SyncJoint while a body is missing. The joint stays registered, so a later sync can
// make it again.
void PhysicsSystem::Disable(CharacterJoint& j) {
    _world->DestroyJoint(j._id);
    j._id = {};
}

// Made once both bodies are in the world, from their poses then; made again when either body
// left the world and came back (its joints went with it).
void PhysicsSystem::SyncJoint(CharacterJoint& j) {
    const Rigidbody* own = j.gameObject().GetComponent<Rigidbody>();
    const Rigidbody* other = j.connectedBody.Get();
    // Empty while the body is absent, disabled or held by another system; the joint then waits.
    const BodyId a = own && own->_system == this ? own->_id : BodyId{};
    const BodyId b = other && other->_system == this ? other->_id : BodyId{};
    const bool toWorld = !j.connectedBody;
    // Its own body is needed in either case, the other one unless the joint holds to the world.
    if (!a || (!toWorld && !b)) {
        Disable(j);
        return;
    }
    // An intact joint between the same bodies is left alone, which preserves its rest pose.
    // Anchor, axis and limits are read when the joint is made; changing them does not by itself
    // make it anew.
    if (_world->IsValid(j._id) && j._bodyA == a && j._bodyB == b && j._toWorld == toWorld) return;
    _world->DestroyJoint(j._id);
    JointDesc d;
    d.bodyA = a;
    d.bodyB = b;
    // The object's local space scaled, in the body's (which is the object's pose).
    d.anchor = j.transform().lossyScale() * j.anchor;
    d.axis = j.axis;
    // The component's limits are in degrees, the world's in radians: 40 degrees become about
    // 0.698.
    d.swingSpan = glm::radians(j.swingLimit);
    d.twistSpan = glm::radians(j.twistLimit);
    j._id = _world->CreateJoint(d);
    j._bodyA = a;
    j._bodyB = b;
    j._toWorld = toWorld;
}

// --- the step ---

void PhysicsSystem::SyncTransforms() {
    std::erase_if(_bodies, [](const Ref<Rigidbody>& r) { return !r; });
    std::erase_if(_colliders, [](const Ref<Collider>& r) { return !r; });
    std::erase_if(_joints, [](const Ref<CharacterJoint>& r) { return !r; });
    // By index: a sync adds nothing to the lists, and copies of them cost more than the syncs.
    for (std::size_t i = 0; i < _bodies.size(); ++i)
        if (Rigidbody* rb = _bodies[i].Get(); rb && rb->_system == this) SyncBody(*rb);
    for (std::size_t i = 0; i < _colliders.size(); ++i)
        if (Collider* c = _colliders[i].Get(); c && c->_system == this && c->isActiveAndEnabled()) SyncCollider(*c);
    for (std::size_t i = 0; i < _joints.size(); ++i)
        if (CharacterJoint* j = _joints[i].Get(); j && j->_system == this && j->isActiveAndEnabled()) SyncJoint(*j);
}

// Syncs at the first query of a frame. A transform moved after that query is seen by the next step
// or by the next frame's first query.
void PhysicsSystem::SyncForQuery() {
    const std::int64_t frame = Engine::HasCurrent() ? Engine::Current().TimeData().frameCount : -1;
    if (frame == _syncedFrame) return;
    _syncedFrame = frame;
    SyncTransforms();
}

// Copies the simulated poses to the transforms. Kinematic bodies are left out because there the
// transform leads and the world follows.
void PhysicsSystem::WriteBack() {
    for (const Ref<Rigidbody>& ref : _bodies) {
        Rigidbody* rb = ref.Get();
        if (!rb || !rb->_id || rb->isKinematic || rb->_system != this) continue;
        Transform& t = rb->transform();
        t.SetPositionAndRotation(_world->Position(rb->_id), _world->Rotation(rb->_id));
        // What the transform reads back, so the next sync sees no change of its own making.
        rb->_lastPosition = t.position();
        rb->_lastRotation = t.rotation();
        rb->_poseStamp = t.worldStamp();
    }
}

// Turns the step's contact events into hook calls on both sides. Colliders are looked up anew for
// each event, since hooks of an earlier one may have destroyed them.
void PhysicsSystem::Deliver() {
    for (const ContactEvent& e : _world->TakeEvents()) {
        const Ref<Collider> a(FindCollider(e.userA));
        const Ref<Collider> b(FindCollider(e.userB));
        if (!a || !b) continue;
        const bool exit = e.phase == ContactPhase::Exit;
        // Enter and Stay need both sides still in the world. Exit passes even when a collider was
        // disabled, so that a receiver can end what it began on Enter.
        if (!exit && (!a->InWorld() || !b->InWorld() || a->gameObject().IsDestroyPending() ||
                      b->gameObject().IsDestroyPending()))
            continue;

        if (e.kind == ContactKind::Trigger) {
            const char* hook = e.phase == ContactPhase::Enter  ? "OnTriggerEnter"
                               : e.phase == ContactPhase::Stay ? "OnTriggerStay"
                                                               : "OnTriggerExit";
            auto call = [phase = e.phase](Component& receiver, Collider& other) {
                if (phase == ContactPhase::Enter)
                    receiver.OnTriggerEnter(other);
                else if (phase == ContactPhase::Stay)
                    receiver.OnTriggerStay(other);
                else
                    receiver.OnTriggerExit(other);
            };
            // Only Stay hooks have an idle bit; -1 turns that filter off for Enter and Exit.
            const int idle = e.phase == ContactPhase::Stay ? Component::kTriggerStayHook : -1;
            Send(*a, b, hook, call, idle);
            // The hooks on the first side may have destroyed `b`, so it is checked again.
            if (b) Send(*b, a, hook, call, idle);
            continue;
        }

        const char* hook = e.phase == ContactPhase::Enter  ? "OnCollisionEnter"
                           : e.phase == ContactPhase::Stay ? "OnCollisionStay"
                                                           : "OnCollisionExit";
        // Each side sees the other: the normal points towards the receiver.
        const ContactPoint forA{e.point, e.normal};
        const ContactPoint forB{e.point, -e.normal};
        auto sendTo = [&](Collider& self, const Ref<Collider>& other, glm::vec3 relativeVelocity,
                          const ContactPoint& cp) {
            Send(
                self, other, hook,
                [&](Component& receiver, Collider& o) {
                    // Each receiver gets its own Collision, built on the stack and gone after the
                    // call. On exit it carries no contact, so contactCount() is 0.
                    Collision collision(o, relativeVelocity, exit ? nullptr : &cp);
                    if (e.phase == ContactPhase::Enter)
                        receiver.OnCollisionEnter(collision);
                    else if (e.phase == ContactPhase::Stay)
                        receiver.OnCollisionStay(collision);
                    else
                        receiver.OnCollisionExit(collision);
                },
                e.phase == ContactPhase::Stay ? Component::kCollisionStayHook : -1);
        };
        // The event's velocity is a's relative to b's, while a receiver expects the other's
        // relative to its own. If a moves at (3, 0, 0) and b rests, a is told (-3, 0, 0) and b (3,
        // 0, 0).
        sendTo(*a, b, -e.relativeVelocity, forA);
        if (b) sendTo(*b, a, e.relativeVelocity, forB);
    }
}

// The order matters: the world must see the current transforms before it steps, and hooks run last
// so that they read the new poses and can change objects without disturbing the step.
void PhysicsSystem::FixedStep(float dt) {
    SyncTransforms();
    _world->Step(dt);
    WriteBack();
    Deliver();
}

// Takes a dying component out of the world. _system is cleared so that later passes skip its list
// entry until that is dropped.
void PhysicsSystem::OnComponentDestroyed(Component& component) {
    if (auto* j = dynamic_cast<CharacterJoint*>(&component)) {
        if (j->_system == this) {
            Disable(*j);
            j->_system = nullptr;
        }
    } else if (auto* c = dynamic_cast<Collider*>(&component)) {
        if (c->_system == this) Forget(*c);
    } else if (auto* rb = dynamic_cast<Rigidbody*>(&component)) {
        if (rb->_system == this) {
            Disable(*rb);
            rb->_system = nullptr;  // dropped from _bodies by the next step, as colliders are
        }
    }
}

void PhysicsSystem::OnSceneUnloaded() {
    // The old scene's colliders are gone; what they left in the queue names no one.
    _world->TakeEvents();
    // Lets the first query after the unload sync again, even if this frame was synced already.
    _syncedFrame = -1;
}

}  // namespace engine
