#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class CharacterJoint;
class Collider;
class Rigidbody;

// The physics of the running engine: one PhysicsWorld holding the colliders and bodies of the
// active objects. In each fixed step (frame step 3, after every FixedUpdate) it
//   1. sends the changes of transforms and fields to the world (joints after the bodies),
//   2. steps the world once by the fixed step,
//   3. writes the poses of dynamic bodies back to their transforms,
//   4. delivers the step's contacts: OnTriggerEnter/Stay/Exit and OnCollisionEnter/Stay/Exit
//      on every behaviour of both objects (and of the objects of their rigidbodies), with the
//      other collider as argument, in the world's stable pair order.
// Delivery follows the step, so handlers may change the world freely. As in the usual engines,
// a disabled behaviour on an active object still hears its object's contacts; inactive objects
// and objects marked for destruction hear nothing. A contact whose collider left the world (or
// was marked for destruction) earlier in the same delivery is skipped, except its exit; an exit
// whose other collider was destroyed has no one to name and is dropped.
//
// Install one with Engine::AddSystem; when none is installed, the first collider or body
// installs a shared one in the current engine.
class PhysicsSystem final : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The system of the current engine (installing the shared one when there is none).
    static PhysicsSystem& Current();

    PhysicsWorld& World() { return *_world; }

    // Which layers meet: all of them unless told otherwise; symmetric.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    std::uint32_t LayerCollisionMask(int layer) const;

    // Sends every change of transforms and fields to the world now.
    void SyncTransforms();
    // The same, once per frame: queries call it so they see what moved since the last step.
    void SyncForQuery();

    Collider* FindCollider(std::uint64_t userId) const;
    Collider* FindCollider(ColliderId id) const;

    void FixedStep(float dt) override;
    void OnComponentDestroyed(Component& component) override;
    void OnSceneUnloaded() override;
    // Physics runs before the other systems of the fixed step.
    int Order() const override { return -100; }

private:
    friend class CharacterJoint;
    friend class Collider;
    friend class Rigidbody;
    void Enable(Collider& collider);
    void Disable(Collider& collider);
    void Forget(Collider& collider);
    void Enable(Rigidbody& body);
    void Disable(Rigidbody& body);
    void SyncBody(Rigidbody& body);
    void SyncCollider(Collider& collider);
    void Enable(CharacterJoint& joint);
    void Disable(CharacterJoint& joint);
    void SyncJoint(CharacterJoint& joint);
    void WriteBack();
    void Deliver();
    void Reset();
    void Detach();

    std::unique_ptr<PhysicsWorld> _world;
    std::vector<Ref<Collider>> _colliders;  // in registration order
    std::unordered_map<std::uint64_t, Ref<Collider>> _byUserId;
    std::vector<Ref<Rigidbody>> _bodies;
    std::vector<Ref<CharacterJoint>> _joints;
    std::uint64_t _nextUserId = 0;
    std::array<std::uint32_t, 32> _layerMasks;
    std::int64_t _syncedFrame = -1;
    std::uint64_t _bodyGeneration = 1;  // grows when a body enters or leaves the world
};

}  // namespace engine
