/*
 * Runs the game frame and owns the objects, component lists and routines it works on. Tick fixes
 * the order: scene load, Start, fixed steps, Update, routines, tweens, LateUpdate, destruction,
 * drawing. Since hooks may add, disable or destroy things during a walk, lists are walked by index
 * or as copies, removed entries become null slots, and compaction comes later. Awakes wait for the
 * outermost lifecycle batch to close, and freeing of objects for the outermost teardown batch.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
Engine* gCurrent = nullptr;
}  // namespace

// One started routine: a chain of coroutine frames from `root` through each promise's `child`,
// where a frame waits for the one below it.
struct Engine::RoutineEntry {
    std::uint64_t id = 0;
    Ref<Component> owner;
    // Only the key into _routinesByOwner; it still finds the list once `owner` has gone null, and
    // must not be followed then.
    Component* ownerRaw = nullptr;
    std::string name;
    Routine::Handle root;
    // True while ResumeRoutine is inside these frames. They must not be destroyed then, so a stop
    // only sets `finished` and ResumeRoutine cleans up.
    bool running = false;
    bool finished = false;

    // The innermost frame is the one that gets resumed and whose wait counts for the whole chain.
    Routine::Handle Leaf() const {
        Routine::Handle h = root;
        while (h && h.promise().child) h = h.promise().child;
        return h;
    }

    // Collects the chain first, because a child link cannot be read from a destroyed frame. If A
    // waits for B and B for C, they go C, B, A. Clearing the root makes a second call do nothing.
    void DestroyFrames() {
        if (!root) return;
        std::vector<Routine::Handle> chain;
        for (Routine::Handle h = root; h; h = h.promise().child) chain.push_back(h);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
        root = {};
    }
};

Engine::Engine() {
    if (gCurrent) throw std::logic_error("only one Engine may exist at a time");
    gCurrent = this;
}

Engine::~Engine() {
    // quitting: every object gets its OnDisable and OnDestroy
    {
        TeardownBatch batch;
        std::vector<Ref<GameObject>> roots;
        for (const auto& go : _objects)
            if (!go->transform().parent()) roots.emplace_back(go.get());
        // Newest roots go first. The Refs skip a root that an earlier one's hooks already
        // destroyed.
        for (auto it = roots.rbegin(); it != roots.rend(); ++it)
            if (*it) DestroyNow(**it);
    }
    for (auto& r : _routines) r->DestroyFrames();
    _routines.clear();
    _routinesByOwner.clear();
    _objects.clear();
    // Cleared last, because the hooks and destructors above may still call Engine::Current().
    gCurrent = nullptr;
}

Engine& Engine::Current() {
    assert(gCurrent && "no engine::Engine exists");
    return *gCurrent;
}

bool Engine::HasCurrent() {
    return gCurrent != nullptr;
}

void Engine::AddSystem(EngineSystem& system) {
    // Adding a system twice has no effect.
    if (std::find(_systems.begin(), _systems.end(), &system) != _systems.end()) return;
    _systems.push_back(&system);
    _systemLookups.clear();
    // Stable, so systems of equal order run in the order they were added.
    std::stable_sort(_systems.begin(), _systems.end(),
                     [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
}

void Engine::RemoveSystem(EngineSystem& system) {
    std::erase(_systems, &system);
    _systemLookups.clear();
}

// --- the frame ---

void Engine::Tick(float unscaledDt) {
    if (unscaledDt < 0.f) unscaledDt = 0.f;
    // Only scaled time is capped. With a maximum of 0.1 and a time scale of 0.5, a 0.3 s frame
    // moves `time` by 0.05 and `unscaledTime` by 0.3.
    const float dt = std::min(unscaledDt, _time.maximumDeltaTime);
    _time.frameCount += 1;
    _time.unscaledDeltaTime = unscaledDt;
    _time.unscaledTime += unscaledDt;
    _time.deltaTime = dt * _time.timeScale;
    _time.time += _time.deltaTime;

    LoadPendingScene();                                                                                   // 1
    StartPending();                                                                                       // 2
    FixedSteps();                                                                                         // 3
    RunUpdate();                                                                                          // 4
    RunRoutines();                                                                                        // 5
    // Walks a copy, so a system may be added or removed from inside a call. One removed midway
    // still gets its call, so it has to live until the loop ends.
    for (EngineSystem* s : std::vector<EngineSystem*>(_systems)) s->Tweens(_time.deltaTime, unscaledDt);  // 6
    RunLateUpdate();                                                                                      // 7
    DestroyMarked();                                                                                      // 8
    if (!_headless) {                                                                                     // 9
        for (EngineSystem* s : std::vector<EngineSystem*>(_systems)) s->Draw();
    }
    CompactComponents();
}

bool Engine::RunUntil(const std::function<bool()>& done, int maxFrames, float dt) {
    // Tests before each frame, so a condition that already holds runs none; the test after the
    // loop covers the last frame.
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Tick(dt);
    }
    return done();
}

void Engine::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Tick(dt);
}

void Engine::QueueStart(Component& c) {
    Unpark(c);  // every OnEnable comes this way
    if (c._started || c._startQueued) return;
    // Keeps a component that is switched off and on again before its Start from being queued
    // twice.
    c._startQueued = true;
    _startQueue.emplace_back(&c);
}

void Engine::StartPending() {
    if (_startQueue.empty()) return;
    // The queue is taken over whole, so what a Start hook enables goes into a new one and waits
    // for the next frame.
    std::vector<Ref<Component>> queue = std::move(_startQueue);
    _startQueue.clear();
    std::erase_if(queue, [](const Ref<Component>& r) { return !r; });
    // creation order, as a scan of every component would give
    std::stable_sort(queue.begin(), queue.end(),
                     [](const Ref<Component>& a, const Ref<Component>& b) { return a->_listIndex < b->_listIndex; });
    // All flags are cleared before the first Start, so a component skipped below can be queued
    // again by its next OnEnable.
    for (auto& ref : queue) {
        if (ref) ref->_startQueued = false;
    }
    for (auto& ref : queue) {
        Component* c = ref.Get();
        // Checked again at its turn, since an earlier Start may have disabled or destroyed this
        // one.
        if (!c || c->_started || !c->_awoken || !c->_enabled || !c->IsBehaviour()) continue;
        if (!c->gameObject().activeInHierarchy()) continue;
        // Set before the call, so a Start that throws is not tried again.
        c->_started = true;
        CallHook(*c, "Start", &Component::Start);
    }
}

void Engine::FixedSteps() {
    _time.accumulator += _time.deltaTime;
    // guard against float drift leaving a step just short
    const double step = _time.fixedDeltaTime;
    // Time left over carries to the next frame. With a step of 0.02 and frames of 0.05, the first
    // runs two steps and keeps 0.01, the second runs three.
    while (_time.accumulator + 1e-7 >= step) {
        _time.accumulator -= step;
        // The tolerance can let a step run slightly early, which would leave a tiny negative
        // remainder.
        if (_time.accumulator < 0) _time.accumulator = 0;
        _time.fixedTime += step;
        _time.inFixedStep = true;
        RunHookList(kFixedHook, "FixedUpdate", &Component::FixedUpdate);
        // Systems step after every FixedUpdate, so they work with what the hooks set in the same
        // step.
        for (EngineSystem* s : std::vector<EngineSystem*>(_systems)) s->FixedStep(static_cast<float>(step));
        _time.inFixedStep = false;
    }
}

void Engine::RunUpdate() {
    RunHookList(kUpdateHook, "Update", &Component::Update);
    for (EngineSystem* s : std::vector<EngineSystem*>(_systems)) s->AfterUpdate(_time.deltaTime);
}

void Engine::RunLateUpdate() {
    RunHookList(kLateHook, "LateUpdate", &Component::LateUpdate);
}

void Engine::RunHookList(int list, const char* hookName, void (Component::*hook)()) {
    // a component switched on again since the last pass runs in its place from this one
    if (_hookListsUnsorted) CompactHookLists();
    std::vector<Component*>& v = _hookLists[list];
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << list);
    // Components added by a hook join at the end and wait for the next frame, as they would
    // not have started yet anyway.
    const std::size_t n = v.size();
    // By index, because a hook that adds components can make the vector reallocate.
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = v[i];
        if (!c) continue;
        if (!c->_enabled || !c->gameObject().activeInHierarchy()) {
            // disabled or inactive (pooled copies, closed popups, templates): out of the list
            // until its next OnEnable, instead of being looked at every frame
            v[i] = nullptr;
            // The all-ones slot means "not in this list", and the parked bit tells Unpark which
            // lists to rejoin.
            c->_hookSlots[list] = ~std::size_t{0};
            c->_parkedHooks |= bit;
            _hookListsDirty = true;
            continue;
        }
        // Stays in the list without being called until StartPending has run its Start.
        if (!c->_started) continue;
        CallHook(*c, hookName, hook);
        // (a hook that destroyed its own component at once has already emptied the slot)
        if (v[i] == c && (c->_idleHooks & bit)) {
            // The empty base hook sets the idle bit, so a component without an override is called
            // once and then dropped. No parked bit is set, so Unpark does not bring it back. An
            // override that calls the base version is dropped as well.
            v[i] = nullptr;
            c->_hookSlots[list] = ~std::size_t{0};
            _hookListsDirty = true;
        }
    }
}

// Enabled on an active object again: back into the hook lists it left while it was not. The
// next pass (or CompactComponents) puts it back in its place.
void Engine::Unpark(Component& c) {
    if (!c._parkedHooks) return;
    for (int list = 0; list < kHookLists; ++list) {
        if (!(c._parkedHooks & (1u << list))) continue;
        // Joins at the end, beyond the range of a pass already running; the unsorted flag has it
        // moved to its creation position before the next one.
        c._hookSlots[list] = _hookLists[list].size();
        _hookLists[list].push_back(&c);
    }
    c._parkedHooks = 0;
    _hookListsUnsorted = true;
}

void Engine::DropFromHookLists(Component& c) {
    for (int list = 0; list < kHookLists; ++list) {
        std::vector<Component*>& v = _hookLists[list];
        const std::size_t slot = c._hookSlots[list];
        // Nulls the slot instead of erasing it, so a pass in progress keeps its indices. The
        // comparison makes sure the slot still belongs to this component.
        if (slot < v.size() && v[slot] == &c) {
            v[slot] = nullptr;
            _hookListsDirty = true;
        }
        c._hookSlots[list] = ~std::size_t{0};
    }
    c._parkedHooks = 0;
}

void Engine::CallHook(Component& c, const char* hookName, void (Component::*hook)()) {
    // With _rethrow an exception leaves the engine; otherwise it is logged and the frame goes on
    // with the next component.
    if (_rethrow) {
        (c.*hook)();
        return;
    }
    try {
        (c.*hook)();
    } catch (...) {
        ReportException(hookName, &c, std::current_exception());
    }
}

void Engine::ReportException(const char* what, Component* c, std::exception_ptr e) {
    std::string text = std::string("Exception in ") + what;
    if (c) text += " of '" + c->name() + "'";
    // Rethrowing is the way to get at the message inside an exception_ptr. The component may be
    // null, as for a routine whose owner is gone.
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        text += ": ";
        text += ex.what();
    } catch (...) {
        text += ": unknown exception";
    }
    Log::Error(text);
}

void Engine::BroadcastApplicationPause(bool paused) {
    ForEachComponent(false, [&](Component& c) {
        if (c.IsBehaviour()) {
            try {
                c.OnApplicationPause(paused);
            } catch (...) {
                ReportException("OnApplicationPause", &c, std::current_exception());
            }
        }
        return true;
    });
}

void Engine::BroadcastApplicationFocus(bool focused) {
    ForEachComponent(false, [&](Component& c) {
        if (c.IsBehaviour()) {
            try {
                c.OnApplicationFocus(focused);
            } catch (...) {
                ReportException("OnApplicationFocus", &c, std::current_exception());
            }
        }
        return true;
    });
}

// --- objects ---

GameObject& Engine::NewObject(std::string name) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    // The serial records creation order for EndBatch. The slot is the index in _objects and
    // changes when FinishTeardown closes gaps.
    go->_serial = NextSerial();
    go->_slot = _objects.size();
    GameObject& ref = *go;
    _objects.push_back(std::move(go));
    auto transform = std::make_unique<Transform>();
    ref._transform = transform.get();
    ref.Attach(std::move(transform));
    return ref;
}

void Engine::RegisterComponent(Component& c) {
    // Also serves as the creation order that StartPending and the hook lists sort by, so entries
    // here must never be reordered.
    c._listIndex = _componentList.size();
    _componentList.push_back(&c);
    if (c.IsBehaviour()) {
        for (int list = 0; list < kHookLists; ++list) {
            c._hookSlots[list] = _hookLists[list].size();
            _hookLists[list].push_back(&c);
        }
    }
    TouchComponents();
}

// Closes the gaps and renews the stored slots: [A, null, C] becomes [A, C] and C's slot goes from
// 2 to 1. Since entries move, it must not run while a pass is indexing the lists.
void Engine::CompactHookLists() {
    for (int list = 0; list < kHookLists; ++list) {
        std::vector<Component*>& v = _hookLists[list];
        std::erase(v, nullptr);
        // components back from the parked ones go where their creation puts them
        if (_hookListsUnsorted)
            std::stable_sort(v.begin(), v.end(),
                             [](const Component* a, const Component* b) { return a->_listIndex < b->_listIndex; });
        for (std::size_t w = 0; w < v.size(); ++w) v[w]->_hookSlots[list] = w;
    }
    _hookListsDirty = false;
    _hookListsUnsorted = false;
}

void Engine::CompactComponents() {
    if (_hookListsDirty || _hookListsUnsorted) CompactHookLists();
    if (!_componentsDirty) return;
    std::size_t w = 0;
    // Shifts the entries down without changing their order, so comparing two _listIndex values
    // gives the same answer as before.
    for (std::size_t r = 0; r < _componentList.size(); ++r) {
        Component* c = _componentList[r];
        if (!c) continue;
        c->_listIndex = w;
        _componentList[w++] = c;
    }
    _componentList.resize(w);
    _componentsDirty = false;
}

void Engine::BeginBatch() {
    ++_batchDepth;
}

void Engine::QueueAwake(GameObject& go) {
    if (go._awakeQueued) return;
    go._awakeQueued = true;
    _batchAwake.emplace_back(&go);
}

void Engine::EndBatch() {
    assert(_batchDepth > 0);
    // Only the outermost batch wakes objects, so nested ones add to the same queue.
    if (--_batchDepth > 0) return;
    // objects in creation order, so a parent wakes before its children
    std::vector<Ref<GameObject>> queue = std::move(_batchAwake);
    // Emptied before any hook runs, so a batch opened inside an Awake collects its own objects and
    // wakes them when it closes.
    _batchAwake.clear();
    std::stable_sort(queue.begin(), queue.end(), [](const Ref<GameObject>& a, const Ref<GameObject>& b) {
        // Refs that have gone null sort to the front as 0 and are skipped below.
        const auto sa = a ? a->_serial : 0, sb = b ? b->_serial : 0;
        return sa < sb;
    });
    for (auto& ref : queue)
        if (ref) ref->_awakeQueued = false;
    for (auto& ref : queue) {
        if (!ref || !ref->activeInHierarchy()) continue;
        GameObject& go = *ref;
        // By index, since an Awake may add components to this very object.
        for (std::size_t i = 0; i < go._components.size(); ++i) {
            Component* c = go._components[i].get();
            if (!ref || !go.activeInHierarchy()) break;
            if (!c->IsBehaviour() || c->IsDestroyPending()) continue;
            if (!c->_awoken) {
                c->_awoken = true;
                CallHook(*c, "Awake", &Component::Awake);
            }
            // Each component gets Awake and OnEnable before the next one's Awake. The flag
            // prevents a second OnEnable if Awake already caused one.
            if (ref && go.activeInHierarchy() && c->_enabled && !c->_enabledCalled) {
                c->_enabledCalled = true;
                QueueStart(*c);
                CallHook(*c, "OnEnable", &Component::OnEnable);
            }
        }
    }
}

// Nothing is destroyed here; DestroyMarked does it at the end of a frame. Without a delay the
// object counts as pending at once and is due at minus infinity. With a delay of 2 at time 10 it
// goes in the first frame whose scaled time reaches 12, and is not pending until then.
void Engine::MarkForDestroy(GameObject& go, float delay) {
    if (delay <= 0.f) {
        go._destroyPending = true;
        TouchComponents();
    }
    _pendingDestroy.push_back(PendingDestroy{
        Ref<Object>(&go), &go, nullptr, delay <= 0.f ? -std::numeric_limits<double>::infinity() : _time.time + delay});
}

void Engine::MarkForDestroy(Component& c, float delay) {
    if (delay <= 0.f) {
        c._destroyPending = true;
        TouchComponents();
    }
    _pendingDestroy.push_back(PendingDestroy{
        Ref<Object>(&c), nullptr, &c, delay <= 0.f ? -std::numeric_limits<double>::infinity() : _time.time + delay});
}

void Engine::DestroyMarked() {
    if (_pendingDestroy.empty()) return;
    TeardownBatch batch;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : _pendingDestroy) {
        if (!p.target) continue;
        (p.at <= _time.time ? due : later).push_back(p);
    }
    // Put back before anything is destroyed, so marks made by the hooks below join this list and
    // wait for the next frame.
    _pendingDestroy = std::move(later);
    for (auto& p : due) {
        // An earlier entry may have taken this one with it, such as a parent its child.
        if (!p.target) continue;
        if (p.object) {
            DestroyNow(*p.object);
        } else {
            DestroyComponentNow(*p.component);
        }
    }
}

void Engine::DestroyComponentNow(Component& c) {
    // A Transform goes only together with its object.
    if (!c.IsBehaviour()) return;
    Ref<Component> alive(&c);
    c._destroyPending = true;
    TouchComponents();
    if (c._enabledCalled) {
        c._enabledCalled = false;
        CallHook(c, "OnDisable", &Component::OnDisable);
    }
    StopAllRoutines(c);
    if (c._awoken) CallHook(c, "OnDestroy", &Component::OnDestroy);
    // The hooks above may have destroyed this component themselves; nothing of it may be touched
    // then.
    if (!alive) return;
    // Systems hear of it while the component is still whole and attached to its object.
    for (EngineSystem* s : _systems) s->OnComponentDestroyed(c);
    if (c._listIndex < _componentList.size() && _componentList[c._listIndex] == &c) {
        _componentList[c._listIndex] = nullptr;
        _componentsDirty = true;
    }
    DropFromHookLists(c);
    // Fetched now, because the erase below frees the component.
    GameObject& go = c.gameObject();
    c.ExpireToken();
    auto& list = go._components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            list.erase(it);
            break;
        }
    }
}

void Engine::DestroyNow(GameObject& go) {
    if (go._destroyed) return;  // gone already, waiting to be freed with its batch
    // If a batch is already open, this one only nests in it and the object is freed when the outer
    // one closes.
    TeardownBatch batch;
    DestroyTree(go, false);
}

// `deactivated`: an ancestor's teardown has just run the OnDisable of this whole subtree, so
// only what was enabled again since is disabled here (walking the subtree again at every
// level made a tree cost its size times its depth).
void Engine::DestroyTree(GameObject& go, bool deactivated) {
    if (go._destroyed) return;
    Ref<GameObject> alive(&go);
    go._destroyPending = true;
    TouchComponents();
    if (!deactivated) {
        if (go.activeInHierarchy()) go.Deactivate();
    } else {
        for (std::size_t i = 0; i < go._components.size() && alive; ++i) {
            Component* c = go._components[i].get();
            if (!c->_enabledCalled) continue;
            c->_enabledCalled = false;
            CallHook(*c, "OnDisable", &Component::OnDisable);
        }
    }
    if (!alive) return;
    // children first, so each object still sees its parent while it goes
    std::vector<Ref<GameObject>> kids;
    // Held as Refs in a copy, since one child's hooks may destroy or move another.
    for (Transform* t : go.transform().children()) kids.emplace_back(&t->gameObject());
    for (auto& k : kids)
        if (k) DestroyTree(*k, true);
    if (!alive) return;
    // Two passes: every OnDestroy on the object runs before any component leaves the lists or
    // loses its token, so the hooks can still reach their siblings.
    for (auto& c : go._components) {
        Component* comp = c.get();
        comp->_destroyPending = true;
        StopAllRoutines(*comp);
        if (comp->_awoken && comp->IsBehaviour()) CallHook(*comp, "OnDestroy", &Component::OnDestroy);
    }
    for (auto& c : go._components) {
        Component* comp = c.get();
        for (EngineSystem* s : _systems) s->OnComponentDestroyed(*comp);
        if (comp->_listIndex < _componentList.size() && _componentList[comp->_listIndex] == comp) {
            _componentList[comp->_listIndex] = nullptr;
            _componentsDirty = true;
        }
        DropFromHookLists(*comp);
        comp->ExpireToken();
    }
    go.ExpireToken();
    // it leaves the object list and its parent's child list when the batch closes
    go._destroyed = true;
    _destroyed.push_back(&go);
    // The lowest slot freed is where FinishTeardown begins; objects before it need no move.
    _firstDestroyedSlot = std::min(_firstDestroyedSlot, go._slot);
    if (Transform* parent = go.transform().parent(); parent && !parent->gameObject()._childListStale) {
        parent->gameObject()._childListStale = true;
        // Listed once however many children go: a living parent losing 100 children has its list
        // filtered in one pass.
        _staleChildLists.push_back(&parent->gameObject());
    }
    TouchComponents();
}

void Engine::BeginTeardown() {
    ++_teardownDepth;
}

void Engine::EndTeardown() {
    assert(_teardownDepth > 0);
    if (--_teardownDepth > 0) return;
    FinishTeardown();
}

// One pass over what the batch destroyed: the child lists that name them, the object list
// from the first of them on, then freeing them in the order they went (children first).
void Engine::FinishTeardown() {
    if (_destroyed.empty()) return;
    for (GameObject* parent : _staleChildLists) {
        parent->_childListStale = false;
        // A destroyed parent is about to be freed along with its child list.
        if (parent->_destroyed) continue;
        std::erase_if(parent->transform()._children, [](const Transform* t) { return t->gameObject()._destroyed; });
    }
    _staleChildLists.clear();
    TouchComponents();
    // Closes the gaps in place: if B and D of [A, B, C, D, E] go, w starts at 1, C moves to 1, E
    // to 2, and the list shrinks to 3.
    std::size_t w = _firstDestroyedSlot;
    for (std::size_t r = _firstDestroyedSlot; r < _objects.size(); ++r) {
        if (_objects[r]->_destroyed) {
            _objects[r].release();  // owned by _destroyed until freed below
            continue;
        }
        if (w != r) _objects[w] = std::move(_objects[r]);
        _objects[w]->_slot = w;
        ++w;
    }
    _objects.resize(w);
    _firstDestroyedSlot = ~std::size_t{0};
    // the components are freed with their objects; nothing may refer to them any more
    std::vector<GameObject*> dying = std::move(_destroyed);
    // Taken over before the deletes, so a destructor that destroys more objects fills a new list.
    _destroyed.clear();
    for (GameObject* go : dying) delete go;
}

// --- scenes ---

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    for (auto& [n, b] : _sceneBuilders) {
        if (n == name) {
            b = std::move(builder);
            return;
        }
    }
    _sceneBuilders.emplace_back(std::move(name), std::move(builder));
}

// Only notes the name; the load happens at the start of the next Tick, and the last call before it
// wins.
void Engine::LoadScene(std::string name) {
    _pendingScene = std::move(name);
    _hasPendingScene = true;
}

void Engine::LoadPendingScene() {
    if (!_hasPendingScene) return;
    // Cleared first, so a LoadScene made while this scene is built is kept for the next frame. The
    // name is copied because that call would overwrite it.
    _hasPendingScene = false;
    const std::string name = _pendingScene;

    const SceneBuilder* builder = nullptr;
    for (auto& [n, b] : _sceneBuilders)
        if (n == name) builder = &b;
    if (!builder && !_sceneSource) {
        Log::Error("Scene '" + name + "' couldn't be loaded: it is not registered");
        return;
    }
    // Both checks come before the teardown, so a scene that fails them leaves the current one
    // standing. A registered builder skips this one.
    if (!builder && _sceneCheck && !_sceneCheck(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded; the current scene stays");
        return;
    }

    {
        TeardownBatch batch;
        std::vector<Ref<GameObject>> roots;
        // Only roots are looked at, so a kept root keeps everything below it.
        for (const auto& go : _objects)
            if (!go->transform().parent() && !go->_dontDestroyOnLoad) roots.emplace_back(go.get());
        for (auto it = roots.rbegin(); it != roots.rend(); ++it)
            if (*it) DestroyNow(**it);
    }
    for (EngineSystem* s : std::vector<EngineSystem*>(_systems)) s->OnSceneUnloaded();

    _activeScene = name;
    bool loaded = true;
    {
        // Closed before the sceneLoaded callbacks, which therefore run after the batch has woken
        // the new objects. Their Start follows in step 2 of the same frame.
        LifecycleBatch batch;
        if (builder) {
            (*builder)();
        } else {
            loaded = _sceneSource(name);
        }
    }
    if (!loaded) {
        Log::Error("Scene '" + name + "' couldn't be loaded");
        return;
    }
    for (auto& cb : std::vector<std::function<void(const std::string&)>>(sceneLoaded)) cb(name);
}

// --- routines ---

RoutineHandle Engine::StartRoutine(Component& owner, std::string_view name, Routine routine) {
    if (!routine) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = ++_nextRoutineId;
    entry->owner.Reset(&owner);
    entry->ownerRaw = &owner;
    entry->name = std::string(name);
    entry->root = routine.Release();
    // The entry lives on the heap, so this reference holds when _routines grows.
    RoutineEntry& e = *entry;
    _routines.push_back(std::move(entry));
    _routinesByOwner[&owner].push_back(&e);
    owner._startedRoutines = true;
    const RoutineHandle handle{e.id};
    // Runs up to the first wait before returning, so the handle may belong to a routine that has
    // already finished.
    ResumeRoutine(e);
    return handle;
}

namespace {

bool WaitOver(const Routine::promise_type& p, const Engine::TimeState& t) {
    // No wait ends before a later frame than its waitFrame, not even one of zero seconds.
    if (t.frameCount <= p.waitFrame) return false;
    switch (p.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            // Scaled time: at time scale 0 this wait stands still, while the realtime one below
            // goes on.
            return t.time >= p.until;
        case WaitKind::SecondsRealtime:
            return t.unscaledTime >= p.until;
        case WaitKind::Until:
            return !p.predicate || p.predicate();
        case WaitKind::While:
            return !p.predicate || !p.predicate();
        case WaitKind::Child:
            // Ended by ResumeRoutine, which goes back to the caller when the child is done.
            return false;
    }
    return false;
}

}  // namespace

// Resumes the innermost frame and keeps going until something really waits. If A starts B and B
// ends without waiting, the loop runs A, B and A again in one call, so nesting costs no frame.
void Engine::ResumeRoutine(RoutineEntry& e) {
    // Restored at the end, since a routine body may start another routine and bring us here again.
    RoutineEntry* previous = _runningRoutine;
    _runningRoutine = &e;
    e.running = true;
    Routine::Handle leaf = e.Leaf();
    while (leaf && !e.finished) {
        // Cleared so that the kind read after the resume is the one this run set.
        leaf.promise().wait = WaitKind::None;
        leaf.resume();
        if (e.finished) break;  // stopped from inside
        // An error in a nested routine ends the whole chain; it is not passed on to the calling
        // routine.
        if (leaf.promise().error) {
            ReportException("routine", e.owner.Get(), leaf.promise().error);
            e.finished = true;
            break;
        }
        if (leaf.done()) {
            if (leaf == e.root) {
                e.finished = true;
                break;
            }
            // a nested routine ended: hand control back to its caller at once
            Routine::Handle parent = e.root;
            while (parent.promise().child != leaf) parent = parent.promise().child;
            // Unlinked before the destroy, so Leaf and DestroyFrames never walk into a freed
            // frame.
            parent.promise().child = {};
            leaf.destroy();
            leaf = parent;
            continue;
        }
        if (leaf.promise().wait == WaitKind::Child) {
            leaf = leaf.promise().child;  // a fresh nested routine starts now
            continue;
        }
        break;
    }
    e.running = false;
    _runningRoutine = previous;
    // Also covers a routine that was stopped from inside its own body, whose frames could not be
    // destroyed at that moment.
    if (e.finished) e.DestroyFrames();
}

void Engine::RunRoutines() {
    // Routines started during this pass have already run to their first wait and are not looked at
    // until the next frame.
    const std::size_t n = _routines.size();
    for (std::size_t i = 0; i < n && i < _routines.size(); ++i) {
        RoutineEntry& e = *_routines[i];
        if (e.finished) continue;
        if (!e.owner) {
            e.finished = true;
            e.DestroyFrames();
            continue;
        }
        Routine::Handle leaf = e.Leaf();
        if (!leaf || !WaitOver(leaf.promise(), _time)) continue;
        ResumeRoutine(e);
    }
    std::erase_if(_routines, [this](const std::unique_ptr<RoutineEntry>& e) {
        // An entry still being resumed further up the stack stays until a later pass.
        if (!e->finished || e->running) return false;
        ForgetRoutine(*e);
        return true;
    });
}

// Takes the entry out of its owner's list, and the list out of the map once it is empty, so the
// map holds no keys without routines.
void Engine::ForgetRoutine(const RoutineEntry& entry) {
    auto it = _routinesByOwner.find(entry.ownerRaw);
    if (it == _routinesByOwner.end()) return;
    std::vector<RoutineEntry*>& owned = it->second;
    if (auto at = std::find(owned.begin(), owned.end(), &entry); at != owned.end()) owned.erase(at);
    if (owned.empty()) _routinesByOwner.erase(it);
}

void Engine::StopRoutine(RoutineHandle handle) {
    if (!handle) return;
    for (auto& e : _routines) {
        if (e->id == handle.id && !e->finished) {
            // The entry itself stays in _routines until RunRoutines sweeps it out, so loops over
            // the list are not disturbed.
            e->finished = true;
            if (!e->running) e->DestroyFrames();
        }
    }
}

void Engine::StopRoutine(Component& owner, std::string_view name) {
    if (!owner._startedRoutines) return;
    auto it = _routinesByOwner.find(&owner);
    if (it == _routinesByOwner.end()) return;
    // by place: ending a routine runs the destructors in its frames
    const std::vector<RoutineEntry*>& owned = it->second;
    for (std::size_t i = 0; i < owned.size(); ++i) {
        RoutineEntry* e = owned[i];
        // Stops every routine of that name. Unnamed ones are stored under an empty name, so
        // passing one stops them all.
        if (e->name == name && !e->finished) {
            e->finished = true;
            if (!e->running) e->DestroyFrames();
        }
    }
}

void Engine::StopAllRoutines(Component& owner) {
    if (!owner._startedRoutines) return;  // most components never start one
    auto it = _routinesByOwner.find(&owner);
    if (it == _routinesByOwner.end()) return;
    const std::vector<RoutineEntry*>& owned = it->second;
    for (std::size_t i = 0; i < owned.size(); ++i) {
        RoutineEntry* e = owned[i];
        if (!e->finished) {
            e->finished = true;
            if (!e->running) e->DestroyFrames();
        }
    }
}

// Counts instead of taking the size, because finished entries remain until the next sweep.
std::size_t Engine::RunningRoutineCount() const {
    std::size_t n = 0;
    for (const auto& e : _routines)
        if (!e->finished) ++n;
    return n;
}

}  // namespace engine
