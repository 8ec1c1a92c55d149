#pragma once

#include "engine/core/Routine.h"

namespace engine {
class Collider;
}

// The chaser's behaviour, shared by Monster_Second and Monster_Third (instantiated for those two).
struct MonsterChase {
    template <typename M>
    static void Fetch(M& monster);
    // Every frame while hunting and not stopped: run after the target, or patrol round the level centre.
    template <typename M>
    static void Step(M& monster);
    // A player touching the chaser's trigger dies; `logLine` (may be null) goes to the log when
    // the attack ends.
    template <typename M>
    static void Touch(M& monster, engine::Collider& other, const char* logLine);
    template <typename M>
    static engine::Routine AttackRoutine(M* monster, const char* logLine);
    template <typename M>
    static void Play(M& monster, const char* state);
};
