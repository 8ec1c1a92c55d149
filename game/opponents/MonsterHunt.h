#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Routine.h"

// The hunter's frame, shared by Monster_First and Monster_Six (instantiated for those two):
// watch the detection and attack spheres, lock on, chase, attack, patrol.
struct MonsterHunt {
    // Every frame while hunting and not stopped.
    template <typename M>
    static void Step(M& monster);
    // Chase the target, or walk the patrol.
    template <typename M>
    static void Move(M& monster);
    template <typename M>
    static void StartAttack(M& monster);
    template <typename M>
    static engine::Routine AttackRoutine(M* monster);
    // A lock ends 5-8 s after it began, whether or not the target was reached.
    template <typename M>
    static engine::Routine LockTargetRoutine(M* monster);
    template <typename M>
    static void Fetch(M& monster);
    template <typename M>
    static void Play(M& monster, const char* state);
    template <typename M>
    static void SetDestination(M& monster, const glm::vec3& point);
};
