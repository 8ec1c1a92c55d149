/*
 * Runs a hunter's frame on two fields, _target and _isAttack, with AttackType choosing how prey is
 * found. Patrol strikes the first thing inside RadiusAttack; FollowTarget must first lock on to
 * something visible inside Radius. StartAttack sets _isAttack, which makes Step return without
 * moving until AttackRoutine clears both fields. LockTargetRoutine drops a target on a timer of
 * its own.
 */
#include "game/opponents/MonsterHunt.h"

#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/opponents/BotAI.h"
#include "game/opponents/MonsterPrey.h"
#include "game/opponents/Monster_First.h"
#include "game/opponents/Monster_Six.h"

namespace {
constexpr float kArrived = 0.5f;
// A lock is tried on 19 frames in 100.
constexpr int kLockFromRoll = 81;

// Kills the player or the bot behind `collider`; anything else is left alone.
void Kill(engine::Collider& collider, bool spareShieldedPlayer) {
    // Passing true spares a shielded player; bots die whatever the flag says.
    if (MonsterPrey::IsPlayer(collider)) {
        if (!spareShieldedPlayer || !MonsterPrey::IsPlayerShielded()) MonsterPrey::KillPlayer();
    } else if (BotAI* bot = MonsterPrey::Bot(collider)) {
        bot->Death();
    }
}
}  // namespace

template <typename M>
void MonsterHunt::Fetch(M& m) {
    if (!m._agent) m._agent = m.gameObject().template GetComponent<engine::NavMeshAgent>();
    if (!m._anim) {
        m._anim = m.gameObject().template GetComponent<engine::Animator>();
        if (!m._anim) m._anim = m.gameObject().template GetComponentInChildren<engine::Animator>(true);
    }
}

template <typename M>
void MonsterHunt::Play(M& m, const char* state) {
    if (m._anim) m._anim->Play(state);
}

template <typename M>
void MonsterHunt::SetDestination(M& m, const glm::vec3& point) {
    // A missing or disabled agent is skipped, so callers need no check of their own.
    if (m._agent && m._agent->enabled()) m._agent->SetDestination(point);
}

template <typename M>
void MonsterHunt::Step(M& m) {
    const glm::vec3 at = m.transform().position();
    const auto mask = static_cast<std::uint32_t>(m.Mask);
    // Each sphere is asked only when its answer counts (the queries change nothing).
    const auto around = [&](float radius) { return engine::Physics::OverlapSphere(at, radius, mask); };

    switch (m.AttackType) {
        case GameEnum::MonsterAttackType::Patrol:
            // Disguise does not protect here: whatever walks into reach is attacked.
            if (!m._target && !m._isAttack) {
                const std::vector<engine::Collider*> inReach = around(m.RadiusAttack);
                if (inReach.empty()) {
                    Move(m);
                    return;
                }
                engine::Collider& first = *inReach.front();
                m._target = &first.transform();
                // A shielded player survives this, yet the attack still starts, so the hunter
                // spends the full attack time on it.
                Kill(first, true);
                StartAttack(m);
            }
            if (m._isAttack) return;
            Move(m);
            return;
        case GameEnum::MonsterAttackType::FollowTarget:
            // A follower attacks only while it has a target, and then whatever is first in reach.
            if (m._target && !m._isAttack) {
                const std::vector<engine::Collider*> inReach = around(m.RadiusAttack);
                if (!inReach.empty()) {
                    engine::Collider& first = *inReach.front();
                    // The first collider in reach may not be the one that was locked on; the
                    // target moves to whatever is struck.
                    m._target = &first.transform();
                    Kill(first, false);
                    StartAttack(m);
                }
            }
            // Covers both an attack begun just above and one still running from an earlier frame.
            if (m._isAttack) return;
            if (m._target) {
                Move(m);
                return;
            }
            // The roll gives 0 to 99, so 81 to 99 pass, and it is made only when something is in
            // range.
            if (const std::vector<engine::Collider*> detected = around(m.Radius);
                !detected.empty() && engine::Random::Range(0, 100) >= kLockFromRoll) {
                // The upper bound is excluded, so three colliders give index 0, 1 or 2. The list
                // is not empty here, as the condition above requires.
                engine::Collider& pick =
                    *detected[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(detected.size())))];
                // If the pick is disguised or shielded, no other is tried this frame; a later
                // frame must win the roll again.
                if (MonsterPrey::IsVisible(pick)) {
                    m._target = &pick.transform();
                    m.ChangeSpeed(m.SpeedRun);
                    // An attack can end a lock before its timer runs out. With an 8 s timer from
                    // time 0 and a strike at 1 that ends at 5, a new lock at 6 would otherwise be
                    // dropped at 8.
                    m.StopRoutine("LockTargetRoutine");
                    m.StartRoutine("LockTargetRoutine", LockTargetRoutine(&m));
                }
            }
            Move(m);
            return;
    }
}

template <typename M>
void MonsterHunt::Move(M& m) {
    // The speed is not set in this branch: FollowTarget sets the run speed once, when it locks on.
    if (engine::Transform* target = m._target.Get()) {
        SetDestination(m, target->position());
        Play(m, "Run");
        return;
    }
    // Set on every patrol frame, which also brings the hunter back from the zero speed of an
    // attack and from the run speed of a lapsed lock.
    m.ChangeSpeed(m.SpeedWalk);
    Play(m, "Walk");
    SetDestination(m, m._nextPosition);
    // Within 0.5 of its goal the hunter picks the next patrol point, which is sent on the next
    // call without a target.
    if (m._agent && m._agent->IsWithin(kArrived)) {
        m._nextPosition = m.RandomNavMeshLocationNoPoint(m.RandomNavMeshValue);
    }
}

template <typename M>
void MonsterHunt::StartAttack(M& m) {
    Play(m, "Attack");
    m._isAttack = true;
    m.ChangeSpeed(0.f);
    m.StartRoutine("AttackRoutine", AttackRoutine(&m));
}

template <typename M>
engine::Routine MonsterHunt::AttackRoutine(M* m) {
    co_await engine::WaitForSeconds(1.f);
    Play(*m, "Idle");
    co_await engine::WaitForSeconds(3.f);
    // Reached 4 s after the strike: 1 s of attack and 3 s of idling. Clearing the target too sends
    // the next Step back to looking for prey.
    m->_target = nullptr;
    m->_isAttack = false;
}

template <typename M>
engine::Routine MonsterHunt::LockTargetRoutine(M* m) {
    co_await engine::WaitForSeconds(engine::Random::Range(5.f, 8.f));
    // _isAttack is left alone, so an attack under way when the lock runs out still lasts its full
    // time.
    m->_target = nullptr;
}

#define ZORV_MONSTER_HUNT(M)                                              \
    template void MonsterHunt::Step<M>(M&);                               \
    template void MonsterHunt::Move<M>(M&);                               \
    template void MonsterHunt::StartAttack<M>(M&);                        \
    template engine::Routine MonsterHunt::AttackRoutine<M>(M*);           \
    template engine::Routine MonsterHunt::LockTargetRoutine<M>(M*);       \
    template void MonsterHunt::Fetch<M>(M&);                              \
    template void MonsterHunt::Play<M>(M&, const char*);                  \
    template void MonsterHunt::SetDestination<M>(M&, const glm::vec3&);

// Each hunter class needs a line here, because the template bodies are visible only in this source
// file.
ZORV_MONSTER_HUNT(Monster_First)
ZORV_MONSTER_HUNT(Monster_Six)
#undef ZORV_MONSTER_HUNT
