#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class GameObject;

// A layer of the engine that takes part in the frame (physics, navigation, tweens, UI,
// drawing). Systems are owned by whoever installs them and must outlive their registration.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Step 3, after every FixedUpdate of this fixed step: step the world, then deliver contacts.
    virtual void FixedStep(float dt) {}
    // Step 4, after every Update (agents move here).
    virtual void AfterUpdate(float dt) {}
    // Step 6.
    virtual void Tweens(float scaledDt, float unscaledDt) {}
    // Step 9 (skipped headless).
    virtual void Draw() {}
    // A component is about to be destroyed (drop any pointer to it).
    virtual void OnComponentDestroyed(Component& c) {}
    // Step 1, after the old scene's objects are gone and before the new scene's are created.
    virtual void OnSceneUnloaded() {}
    // Lower runs first within a step.
    virtual int Order() const { return 0; }
};

// Runs one frame of the game in a fixed order (tests rely on it):
//  1. pending scene load (old scene destroyed except survivors, new one created);
//  2. Start of every enabled, active component that has not started;
//  3. fixed steps (50 Hz, as many as the accumulated scaled time asks): FixedUpdate,
//     then each system's FixedStep (physics step, then trigger/collision callbacks);
//  4. Update, then each system's AfterUpdate;
//  5. routines whose wait is over resume;
//  6. tweens;
//  7. LateUpdate;
//  8. objects and components marked for destruction are destroyed (OnDisable, OnDestroy);
//  9. drawing, when not headless.
// One Engine exists at a time; creating it makes it current.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // One frame; `unscaledDt` is the real time since the last frame in seconds.
    void Tick(float unscaledDt);
    // Runs frames of `dt` until `done` holds or `maxFrames` ran; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames, float dt = 1.f / 60.f);
    void RunFrames(int frames, float dt = 1.f / 60.f);

    void SetHeadless(bool headless) { _headless = headless; }
    bool Headless() const { return _headless; }

    void AddSystem(EngineSystem& system);
    void RemoveSystem(EngineSystem& system);
    template <typename T>
    T* FindSystem() const {
        // Systems are asked for many times a frame; across shared libraries each dynamic_cast
        // compares type names, so the answer is kept until the systems change.
        const std::type_info* key = &typeid(T);
        for (const auto& [type, system] : _systemLookups)
            if (type == key) return static_cast<T*>(system);
        T* found = nullptr;
        for (EngineSystem* s : _systems) {
            if (auto* t = dynamic_cast<T*>(s)) {
                found = t;
                break;
            }
        }
        _systemLookups.emplace_back(key, found);
        return found;
    }

    // --- time ---
    struct TimeState {
        double time = 0, unscaledTime = 0, fixedTime = 0, accumulator = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1.f, fixedDeltaTime = 0.02f;
        float maximumDeltaTime = 1.f / 3.f;
        std::int64_t frameCount = 0;
        bool inFixedStep = false;
    };
    TimeState& TimeData() { return _time; }
    const TimeState& TimeData() const { return _time; }

    // --- scenes ---
    using SceneBuilder = std::function<void()>;
    // Registers code that builds a scene by name (tests and tools).
    void RegisterScene(std::string name, SceneBuilder builder);
    // The fallback for names without a builder (scene documents): returns false when it
    // cannot load the scene, which leaves the current scene in place with an error line.
    void SetSceneSource(std::function<bool(const std::string&)> source) { _sceneSource = std::move(source); }
    // Asked before the current scene is torn down: a scene the source cannot load is
    // refused while the current one still stands.
    void SetSceneCheck(std::function<bool(const std::string&)> check) { _sceneCheck = std::move(check); }
    // Loads the scene at the start of the next frame, replacing the current one.
    void LoadScene(std::string name);
    const std::string& ActiveSceneName() const { return _activeScene; }
    // Notified after a scene was loaded (name).
    std::vector<std::function<void(const std::string&)>> sceneLoaded;

    // --- objects ---
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    std::size_t ObjectCount() const { return _objects.size(); }

    // --- routines ---
    RoutineHandle StartRoutine(Component& owner, std::string_view name, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(Component& owner, std::string_view name);
    void StopAllRoutines(Component& owner);
    std::size_t RunningRoutineCount() const;

    // Application-wide notifications to every active component.
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationFocus(bool focused);

    // Exceptions thrown by hooks and routines are logged as error lines and the frame goes on;
    // tests may ask to see them thrown instead.
    void SetRethrowExceptions(bool rethrow) { _rethrow = rethrow; }

    // Internal to the object model.
    GameObject& NewObject(std::string name);
    void RegisterComponent(Component& c);
    void MarkForDestroy(GameObject& go, float delay);
    void MarkForDestroy(Component& c, float delay);
    void DestroyNow(GameObject& go);
    // Teardown batching: objects destroyed while a batch is open leave the object list and
    // their parents' child lists, and are freed, in one pass when the outermost batch closes,
    // so destroying N objects costs N and not N times what is left. Until then a destroyed
    // child stays in its parent's child list, destroy-pending like an object marked by
    // Destroy, and Refs to it already test false. Every destroy opens one.
    void BeginTeardown();
    void EndTeardown();
    void DestroyComponentNow(Component& c);
    void CallHook(Component& c, const char* hookName, void (Component::*hook)());
    // Lifecycle batching: while a batch is open, Awake/OnEnable of new objects wait until it closes.
    void BeginBatch();
    void EndBatch();
    bool InBatch() const { return _batchDepth > 0; }
    void QueueAwake(GameObject& go);
    // A component became enabled on an active object: it starts at the next frame's step 2.
    void QueueStart(Component& c);
    std::uint64_t NextSerial() { return ++_serial; }
    const std::vector<Component*>& ComponentList() const { return _componentList; }

private:
    struct RoutineEntry;
    void LoadPendingScene();
    void StartPending();
    void FixedSteps();
    void RunUpdate();
    void RunRoutines();
    void RunLateUpdate();
    void DestroyMarked();
    void DestroyTree(GameObject& go, bool deactivated);
    void FinishTeardown();
    void ForgetRoutine(const RoutineEntry& entry);
    void ResumeRoutine(RoutineEntry& entry);
    void CompactComponents();
    // The per-frame hooks run from lists of the components that may do something in them, in
    // creation order. A component whose hook turns out to be the empty one of the base leaves
    // that list after its first call: most components of a level (walls, meshes, colliders)
    // have no per-frame work, and visiting them every frame cost more than the hooks that run.
    enum HookList : int { kFixedHook, kUpdateHook, kLateHook, kHookLists };
    void RunHookList(int list, const char* hookName, void (Component::*hook)());
    void DropFromHookLists(Component& c);
    void CompactHookLists();
    void Unpark(Component& c);
    void ReportException(const char* what, Component* c, std::exception_ptr e);

    TimeState _time;
    bool _headless = true;
    bool _rethrow = false;
    std::vector<EngineSystem*> _systems;
    mutable std::vector<std::pair<const std::type_info*, void*>> _systemLookups;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _componentList;  // creation order; nulls compacted at frame end
    bool _componentsDirty = false;
    std::vector<Component*> _hookLists[kHookLists];
    bool _hookListsDirty = false;
    bool _hookListsUnsorted = false;  // components came back from being parked
    std::uint64_t _serial = 0;

    struct PendingDestroy {
        Ref<Object> target;
        GameObject* object = nullptr;
        Component* component = nullptr;
        double at = 0;
    };
    std::vector<PendingDestroy> _pendingDestroy;
    int _teardownDepth = 0;
    std::vector<GameObject*> _destroyed;                // in the open teardown batch, in the order they went
    std::size_t _firstDestroyedSlot = ~std::size_t{0};  // the lowest place of one of them in the object list
    std::vector<GameObject*> _staleChildLists;          // parents still listing destroyed children

    std::vector<std::unique_ptr<RoutineEntry>> _routines;
    // routines by owner until they leave _routines, so stopping a component's routines costs
    // what it owns, not every routine of the scene
    std::unordered_map<const Component*, std::vector<RoutineEntry*>> _routinesByOwner;
    std::uint64_t _nextRoutineId = 0;
    RoutineEntry* _runningRoutine = nullptr;

    int _batchDepth = 0;
    std::vector<Ref<GameObject>> _batchAwake;
    std::vector<Ref<Component>> _startQueue;

    std::vector<std::pair<std::string, SceneBuilder>> _sceneBuilders;
    std::function<bool(const std::string&)> _sceneSource;
    std::function<bool(const std::string&)> _sceneCheck;
    std::string _pendingScene;
    bool _hasPendingScene = false;
    std::string _activeScene;
};

// Opens a lifecycle batch for the scope (document loading, Instantiate).
class LifecycleBatch {
public:
    LifecycleBatch() { Engine::Current().BeginBatch(); }
    ~LifecycleBatch() { Engine::Current().EndBatch(); }
    LifecycleBatch(const LifecycleBatch&) = delete;
    LifecycleBatch& operator=(const LifecycleBatch&) = delete;
};

// Opens a teardown batch for the scope: destroying many objects in it costs what they are,
// not what they are times what is left.
class TeardownBatch {
public:
    TeardownBatch() { Engine::Current().BeginTeardown(); }
    ~TeardownBatch() { Engine::Current().EndTeardown(); }
    TeardownBatch(const TeardownBatch&) = delete;
    TeardownBatch& operator=(const TeardownBatch&) = delete;
};

// Scene loading in the words game code uses.
class SceneManager {
public:
    static void LoadScene(std::string name) { Engine::Current().LoadScene(std::move(name)); }
    static const std::string& ActiveSceneName() { return Engine::Current().ActiveSceneName(); }
};

}  // namespace engine
