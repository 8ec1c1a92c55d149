#pragma once

#include <cstdint>

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;     // defined by the physics layer
class Collision;    // defined by the physics layer
class Collider2D;   // defined by the UI layer (2D trigger boxes)
class Collision2D;  // defined by the UI layer

// The behaviour base: a component lives on one GameObject and receives the lifecycle and
// contact notifications below. Every hook runs on the main thread, inside Engine::Tick.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return _enabled; }
    // Enabling a component of an active object calls OnEnable, disabling calls OnDisable.
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // --- lifecycle, in the order they first run ---
    // Once, when the component's object first becomes active in the hierarchy (at once if
    // it is created on an active object; after all objects of a document or copy exist).
    virtual void Awake() {}
    // Each time the component becomes enabled on an active object (right after Awake the first time).
    virtual void OnEnable() {}
    // Each time it stops being enabled on an active object, and before OnDestroy.
    virtual void OnDisable() {}
    // Once, at step 2 of the first frame after the component is enabled and active.
    virtual void Start() {}
    // Each fixed step (50 Hz), before the physics step. (The base versions of the three
    // per-frame hooks only tell the engine there is nothing to call.)
    virtual void FixedUpdate() { _idleHooks |= 1u << 0; }
    // Once per frame, for enabled components of active objects.
    virtual void Update() { _idleHooks |= 1u << 1; }
    // Once per frame after routines and tweens.
    virtual void LateUpdate() { _idleHooks |= 1u << 2; }
    // When the object or component is destroyed at the end of the frame.
    virtual void OnDestroy() {}

    // --- contacts, delivered after the physics step ---
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}
    virtual void OnCollisionEnter2D(Collision2D& collision) {}
    virtual void OnCollisionExit2D(Collision2D& collision) {}
    virtual void OnCollisionEnter(Collision& collision) {}
    virtual void OnCollisionExit(Collision& collision) {}
    virtual void OnCollisionStay(Collision& collision) { _idleHooks |= 1u << kCollisionStayHook; }
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) { _idleHooks |= 1u << kTriggerStayHook; }

    // --- application notifications (window focus, pause), sent to every active component ---
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}

    // --- routines ---
    // Runs the routine at once up to its first wait. Routines end when this component's
    // object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(std::string_view name, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    // Components that are not behaviours (Transform) cannot be disabled.
    virtual bool IsBehaviour() const { return true; }

    bool HasStarted() const { return _started; }

    // The hooks called over and over (each frame, each step of a lasting contact) tell when
    // they are the empty ones of the base, so the engine can stop calling them.
    static constexpr int kTriggerStayHook = 3;
    static constexpr int kCollisionStayHook = 4;
    bool IsIdleHook(int hook) const { return (_idleHooks >> hook) & 1u; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not
    std::size_t _listIndex = 0;   // slot in the engine's component list
    bool _startQueued = false;    // waiting for its Start at the next frame
    std::uint8_t _idleHooks = 0;  // bit per per-frame hook found to be the empty base one
    std::size_t _hookSlots[3] = {~std::size_t{0}, ~std::size_t{0}, ~std::size_t{0}};
    std::uint8_t _parkedHooks = 0;  // bit per hook list it left while disabled or inactive
    bool _startedRoutines = false;  // has ever started one: only then has the engine any to stop
};

// Grows whenever a component is added or marked for destruction, or an object changes
// parent: what was found by walking components and parents is still right while it has not.
std::uint64_t ComponentsStamp();
void TouchComponents();

}  // namespace engine
