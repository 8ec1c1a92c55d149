/*
 * Runs a state machine over named, timed states: it keeps the name of the current state and the
 * time spent in it, fires named events as that time passes their marks, and moves on when a
 * transition's condition holds. Each frame Update hands a time step to Advance, which moves the
 * clock, raises events, then tries transitions, in that order. Game code steers it through
 * parameters and Play. The authored lists are only read here; the running values are built from
 * them by Reset, which happens on enabling or at the first setter, Play or Advance that finds
 * none.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

ZORV_ENUM(engine::AnimatorParameterType, Float, Int, Bool, Trigger);
ZORV_ENUM(engine::AnimatorConditionMode, None, Trigger, If, IfNot, Greater, Less, Equals, NotEqual);
ZORV_RECORD(engine::AnimatorState, name, length, loop, speed);
ZORV_RECORD(engine::AnimatorParameter, name, type, defaultFloat, defaultInt, defaultBool);
ZORV_RECORD(engine::AnimatorTransition, from, to, condition, parameter, threshold, hasExitTime, exitTime,
            canTransitionToSelf);
ZORV_RECORD(engine::AnimatorEvent, state, time, function);

namespace engine {

REGISTER_COMPONENT(Animator, states, defaultState, parameters, transitions, events, speed, unscaledTime,
                   keepStateOnDisable);

namespace {

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

// Reports only and repairs nothing: Reset falls back to the first state when the default is
// unknown, and TryTransitions passes over an unknown target.
void Animator::Awake() {
    // Content faults show once, when the animator wakes, rather than as a silent
    // transition that never fires.
    if (!defaultState.empty() && !FindState(defaultState)) {
        Log::Error("Animator on '" + name() + "': no default state named '" + defaultState + "'");
    }
    for (const AnimatorTransition& t : transitions) {
        if (t.from != AnyState && !FindState(t.from)) {
            Log::Error("Animator on '" + name() + "': transition from unknown state '" + t.from + "'");
        }
        if (!FindState(t.to)) {
            Log::Error("Animator on '" + name() + "': transition to unknown state '" + t.to + "'");
        }
        if (t.condition == AnimatorConditionMode::None && !t.hasExitTime) {
            Log::Error("Animator on '" + name() + "': transition " + t.from + " -> " + t.to +
                       " has neither a condition nor an exit time and is ignored");
        }
    }
}

// Without keepStateOnDisable each enabling starts afresh, which also drops parameter values set
// beforehand.
void Animator::OnEnable() {
    if (_initialized && keepStateOnDisable) return;
    Reset();
}

void Animator::Reset() {
    _initialized = true;
    _params.clear();
    for (const AnimatorParameter& p : parameters) {
        // The first declaration of a name wins; later duplicates are dropped.
        if (FindParam(p.name)) continue;
        _params.push_back(Param{p.name, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    _current.clear();
    _time = 0.f;
    _justEntered = false;
    const AnimatorState* start =
        defaultState.empty() ? (states.empty() ? nullptr : &states.front()) : FindState(defaultState);
    if (!start && !states.empty()) start = &states.front();
    if (start) Enter(start->name, 0.f);
}

void Animator::Enter(const std::string& state, float normalizedTime) {
    const AnimatorState* s = FindState(state);
    _current = state;
    _time = s ? normalizedTime * s->length : 0.f;
    _justEntered = true;
}

const AnimatorState* Animator::FindState(std::string_view stateName) const {
    for (const AnimatorState& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

const AnimatorState* Animator::CurrentState() const {
    // `states` is a public field: the kept place counts only while a state of the current name
    // is still there
    if (_currentIndex < states.size() && states[_currentIndex].name == _current) return &states[_currentIndex];
    const AnimatorState* s = FindState(_current);
    if (s) _currentIndex = static_cast<std::size_t>(s - states.data());
    return s;
}

bool Animator::HasState(std::string_view stateName) const {
    return FindState(stateName) != nullptr;
}

// Can be called each frame: a state already playing goes on undisturbed, whereas the form with a
// time restarts it.
void Animator::Play(std::string_view state) {
    if (!_initialized) Reset();
    if (_current == state && FindState(state)) return;
    Play(state, 0.f);
}

void Animator::Play(std::string_view state, float normalizedTime) {
    if (!_initialized) Reset();
    if (!FindState(state)) {
        Log::Error("Animator on '" + name() + "': no state named '" + std::string(state) + "'");
        return;
    }
    Enter(std::string(state), normalizedTime);
}

float Animator::GetCurrentStateLength() const {
    const AnimatorState* s = CurrentState();
    return s ? s->length : 0.f;
}

// Not wrapped or clamped: 5 seconds into a 2 second state gives 2.5, the whole part being the
// finished cycles of a loop.
float Animator::GetNormalizedTime() const {
    const AnimatorState* s = CurrentState();
    if (!s) return 0.f;
    // a state without length is over as soon as it is entered
    if (s->length <= 0.f) return 1.f;
    return _time / s->length;
}

// --- parameters ---

Animator::Param* Animator::FindParam(std::string_view paramName) {
    for (Param& p : _params)
        if (p.name == paramName) return &p;
    return nullptr;
}

const Animator::Param* Animator::FindParam(std::string_view paramName) const {
    return const_cast<Animator*>(this)->FindParam(paramName);
}

// An undeclared name is created with the caller's type, while a known name of another type is
// logged and gives null, so the setter does nothing. The pointer holds only until the next
// parameter is added, as _params may move.
Animator::Param* Animator::ParamFor(std::string_view paramName, AnimatorParameterType type, const char* caller) {
    // Has to come first, or a later Reset would wipe the value about to be set.
    if (!_initialized) Reset();
    Param* p = FindParam(paramName);
    if (!p) {
        _params.push_back(Param{std::string(paramName), type});
        return &_params.back();
    }
    if (p->type != type) {
        Log::Error("Animator on '" + name() + "': " + caller + " on " + TypeName(p->type) + " parameter '" +
                   std::string(paramName) + "'");
        return nullptr;
    }
    return p;
}

// Stays set until a transition uses it up, ResetTrigger clears it or Reset rebuilds the
// parameters.
void Animator::SetTrigger(std::string_view n) {
    if (Param* p = ParamFor(n, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}

void Animator::ResetTrigger(std::string_view n) {
    if (Param* p = ParamFor(n, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}

// The getters neither initialise nor log: an unknown name, a wrong type or an animator not yet
// reset reads as false or zero.
bool Animator::GetTrigger(std::string_view n) const {
    const Param* p = FindParam(n);
    return p && p->type == AnimatorParameterType::Trigger && p->b;
}

void Animator::SetBool(std::string_view n, bool value) {
    if (Param* p = ParamFor(n, AnimatorParameterType::Bool, "SetBool")) p->b = value;
}

bool Animator::GetBool(std::string_view n) const {
    const Param* p = FindParam(n);
    return p && p->type == AnimatorParameterType::Bool && p->b;
}

void Animator::SetFloat(std::string_view n, float value) {
    if (Param* p = ParamFor(n, AnimatorParameterType::Float, "SetFloat")) p->f = value;
}

float Animator::GetFloat(std::string_view n) const {
    const Param* p = FindParam(n);
    return p && p->type == AnimatorParameterType::Float ? p->f : 0.f;
}

void Animator::SetInteger(std::string_view n, int value) {
    if (Param* p = ParamFor(n, AnimatorParameterType::Int, "SetInteger")) p->i = value;
}

int Animator::GetInteger(std::string_view n) const {
    const Param* p = FindParam(n);
    return p && p->type == AnimatorParameterType::Int ? p->i : 0;
}

bool Animator::HasParameter(std::string_view n) const {
    return FindParam(n) != nullptr;
}

// --- playback ---

void Animator::Update() {
    Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// At most one transition is taken per call, those from AnyState being tried first. Time past the
// transition point is not carried over, as the new state starts at 0.
void Animator::Advance(float dt) {
    if (!_initialized) Reset();
    if (_current.empty()) return;
    const AnimatorState* s = CurrentState();
    const float before = GetNormalizedTime();
    const bool inclusiveStart = _justEntered;
    // Cleared before the events go out, because a listener may call Play, which sets it again for
    // the next Advance.
    _justEntered = false;
    if (s) _time += dt * speed * s->speed;
    RaiseEvents(before, GetNormalizedTime(), inclusiveStart);
    // the state may have been changed by an event listener
    if (!TryTransitions(true)) TryTransitions(false);
}

// An event fires when its mark lies in (before, after], so one on the border of two frames fires
// once; on entry the start counts as well. With time running backwards nothing fires.
void Animator::RaiseEvents(float before, float after, bool inclusiveStart) {
    if (events.empty() || after < before) return;
    const AnimatorState* s = CurrentState();
    if (!s) return;
    const std::string state = _current;
    // Names are collected first because a listener may change the state or the event list during
    // the calls.
    std::vector<std::string> due;
    for (const AnimatorEvent& e : events) {
        if (e.state != state) continue;
        const auto passes = [&](float mark) {
            return (mark > before || (inclusiveStart && mark >= before)) && mark <= after;
        };
        if (s->loop) {
            // One mark per cycle touched: from 0.9 to 2.1 an event at 0.05 is tested at 0.05, 1.05
            // and 2.05 and fires twice.
            for (float cycle = std::floor(before); cycle <= std::floor(after); cycle += 1.f) {
                if (passes(cycle + e.time)) due.push_back(e.function);
            }
        } else if (passes(e.time)) {
            due.push_back(e.function);
        }
    }
    for (const std::string& f : due) AnimationEventCallback.Invoke(f);
}

bool Animator::ConditionHolds(const AnimatorTransition& t) const {
    // The exit time is a gate in addition to the condition. In a loop, 0.9 stays passed in later
    // cycles, since the time is not wrapped.
    if (t.hasExitTime && GetNormalizedTime() < t.exitTime) return false;
    const Param* p = FindParam(t.parameter);
    switch (t.condition) {
        case AnimatorConditionMode::None:
            // without an exit time it would fire at once and forever: such a transition is ignored
            return t.hasExitTime;
        case AnimatorConditionMode::Trigger:
            return p && p->type == AnimatorParameterType::Trigger && p->b;
        case AnimatorConditionMode::If:
            return p && p->type == AnimatorParameterType::Bool && p->b;
        case AnimatorConditionMode::IfNot:
            // A missing parameter counts as false here, and as 0 in the comparisons below, so Less
            // with a threshold of 0.5 holds for it.
            return !p || (p->type == AnimatorParameterType::Bool && !p->b);
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual: {
            float value = 0.f;
            if (p && p->type == AnimatorParameterType::Float) {
                value = p->f;
            } else if (p && p->type == AnimatorParameterType::Int) {
                value = static_cast<float>(p->i);
            } else if (p) {
                return false;
            }
            switch (t.condition) {
                case AnimatorConditionMode::Greater:
                    return value > t.threshold;
                case AnimatorConditionMode::Less:
                    return value < t.threshold;
                case AnimatorConditionMode::Equals:
                    return value == t.threshold;
                default:
                    return value != t.threshold;
            }
        }
    }
    return false;
}

bool Animator::TryTransitions(bool fromAny) {
    static constexpr std::string_view any = AnyState;  // compared by length first
    // List order is priority: the first that passes is taken.
    for (const AnimatorTransition& t : transitions) {
        const bool isAny = t.from == any;
        if (isAny != fromAny) continue;
        if (!isAny && t.from != _current) continue;
        if (isAny && t.to == _current && !t.canTransitionToSelf) continue;
        if (!FindState(t.to)) continue;
        if (!ConditionHolds(t)) continue;
        if (t.condition == AnimatorConditionMode::Trigger) {
            // Used up only when the transition is really taken; otherwise the trigger waits for a
            // later frame.
            if (Param* p = FindParam(t.parameter)) p->b = false;
        }
        Enter(t.to, 0.f);
        return true;
    }
    return false;
}

}  // namespace engine
