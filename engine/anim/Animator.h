#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// What a transition waits for besides its exit time.
enum class AnimatorConditionMode {
    None,      // exit time alone (a transition with neither is ignored)
    Trigger,   // the trigger `parameter` is set; taking the transition consumes it
    If,        // the bool `parameter` is true
    IfNot,     // the bool `parameter` is false
    Greater,   // the float or int `parameter` is above `threshold`
    Less,      // ... below `threshold`
    Equals,    // the int `parameter` equals `threshold`
    NotEqual,  // ... differs from `threshold`
};

// A state of the animator's single layer. Its length is in seconds at speed 1; a looping
// state starts over at its end, a non-looping one holds its last pose (its normalized time
// goes on past 1, which is what exit times look at).
struct AnimatorState {
    std::string name;
    float length = 1.f;
    bool loop = true;
    float speed = 1.f;
};

// A parameter with its starting value (the field that matches its type is used).
// Parameters that nobody declared are created by the first Set call.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// A move from one state (or from "Any" state) to another when the condition holds and,
// with `hasExitTime`, once the state's normalized time has reached `exitTime`.
struct AnimatorTransition {
    std::string from = "Any";
    std::string to;
    AnimatorConditionMode condition = AnimatorConditionMode::None;
    std::string parameter;
    float threshold = 0.f;
    bool hasExitTime = false;
    float exitTime = 1.f;
    // "Any" transitions into the state already playing are skipped unless this is set;
    // otherwise a bool condition would restart the state every frame.
    bool canTransitionToSelf = false;
};

// A named mark in a state's timeline (normalized time 0..1), raised through
// Animator::AnimationEventCallback each time playback passes it.
struct AnimatorEvent {
    std::string state;
    float time = 0.f;
    std::string function;
};

// A one-layer state machine: named states with lengths, parameters, and transitions
// declared as data and evaluated once per frame in Update (at most one transition a frame).
// Nothing is drawn or skinned here; the state and its time are what game code reads.
//
// Each time the component is enabled it starts over in the default state with every
// parameter at its starting value, unless `keepStateOnDisable` is set.
class Animator : public Component {
public:
    static constexpr const char* AnyState = "Any";

    std::vector<AnimatorState> states;
    // empty: the first of `states`
    std::string defaultState;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorEvent> events;
    float speed = 1.f;
    bool unscaledTime = false;
    bool keepStateOnDisable = false;

    // The function name of each AnimatorEvent that playback passes.
    Callback<const std::string&> AnimationEventCallback;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Goes to the state at once. Without a time, a state that is already playing goes on
    // (so calling it every frame does not freeze the state at its start); with one, the
    // state (re)starts at that normalized time. An unknown state writes an error line and
    // changes nothing.
    void Play(std::string_view state);
    void Play(std::string_view state, float normalizedTime);

    // A trigger stays set until a transition takes it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    bool HasState(std::string_view name) const;
    // The state playing now; empty when the animator has no states.
    const std::string& GetCurrentStateName() const { return _current; }
    bool IsInState(std::string_view name) const { return !_current.empty() && _current == name; }
    // Time in the current state over its length: 0 at entry, 1 at the end of the first
    // pass, 2.5 halfway through the third loop.
    float GetNormalizedTime() const;
    float GetCurrentStateLength() const;

    // Advances the state machine by `dt` seconds (Update calls it with the frame's time).
    void Advance(float dt);

private:
    struct Param {
        std::string name;
        AnimatorParameterType type;
        float f = 0.f;
        int i = 0;
        bool b = false;
    };

    void Reset();
    void Enter(const std::string& state, float normalizedTime);
    const AnimatorState* FindState(std::string_view name) const;
    // The state playing, found once and then kept while it is still the one of that name.
    const AnimatorState* CurrentState() const;
    Param* FindParam(std::string_view name);
    const Param* FindParam(std::string_view name) const;
    Param* ParamFor(std::string_view name, AnimatorParameterType type, const char* caller);
    bool ConditionHolds(const AnimatorTransition& t) const;
    bool TryTransitions(bool fromAny);
    void RaiseEvents(float before, float after, bool inclusiveStart);

    std::vector<Param> _params;
    std::string _current;
    mutable std::size_t _currentIndex = 0;  // where CurrentState last found it
    float _time = 0.f;                      // seconds into the current state
    bool _justEntered = false;
    bool _initialized = false;
};

}  // namespace engine
