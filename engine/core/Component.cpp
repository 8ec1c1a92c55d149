/*
 * Forwards a component's questions about its object to the GameObject, and its routines to the
 * current Engine. SetEnabled keeps the enabled flag and the OnEnable/OnDisable pair in step. The
 * stamp at the end is a shared counter for noticing structural changes.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return _gameObject->transform();
}
const std::string& Component::name() const {
    return _gameObject->name();
}
const std::string& Component::tag() const {
    return _gameObject->tag();
}
bool Component::CompareTag(std::string_view t) const {
    return _gameObject->CompareTag(t);
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (!IsBehaviour() || _enabled == value) return;
    _enabled = value;
    // Before Awake, or on an inactive object, only the flag changes; no hook runs.
    if (!_awoken || !_gameObject->activeInHierarchy()) return;
    Engine& engine = Engine::Current();
    if (value && !_enabledCalled) {
        // Set before the hook, so an OnEnable that disables its own component gets the matching
        // OnDisable. QueueStart also puts the component back in the hook lists it had left.
        _enabledCalled = true;
        engine.QueueStart(*this);
        engine.CallHook(*this, "OnEnable", &Component::OnEnable);
    } else if (!value && _enabledCalled) {
        _enabledCalled = false;
        engine.CallHook(*this, "OnDisable", &Component::OnDisable);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return StartRoutine("", std::move(routine));
}

RoutineHandle Component::StartRoutine(std::string_view name, Routine routine) {
    // like the engines we model: an inactive object cannot run routines
    if (!_gameObject->activeInHierarchy()) return {};
    return Engine::Current().StartRoutine(*this, name, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Engine::Current().StopRoutine(handle);
}
void Component::StopRoutine(std::string_view name) {
    Engine::Current().StopRoutine(*this, name);
}
void Component::StopAllRoutines() {
    Engine::Current().StopAllRoutines(*this);
}

namespace {
// Starts at 1, so a remembered stamp of 0 counts as out of date.
std::uint64_t gComponentsStamp = 1;
}  // namespace

std::uint64_t ComponentsStamp() {
    return gComponentsStamp;
}
void TouchComponents() {
    ++gComponentsStamp;
}

}  // namespace engine
