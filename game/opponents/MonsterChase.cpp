/*
 * Lets two monster classes share one chase through static templates that work directly on the
 * monster's fields. Step runs at _target while one is set and otherwise walks to _nextPosition.
 * Touch kills the player and sets _isAttack, and AttackRoutine ends the attack half a second
 * later, through the Mission if there is one and otherwise through the monster's own ClearAttack.
 */
#include "game/opponents/MonsterChase.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/foundation/Tags.h"
#include "game/opponents/MonsterPrey.h"
#include "game/opponents/Monster_Second.h"
#include "game/opponents/Monster_Third.h"
#include "game/play/Mission.h"

namespace {
constexpr float kArrived = 0.5f;
constexpr float kAttackEndSeconds = 0.5f;
}  // namespace

template <typename M>
void MonsterChase::Fetch(M& m) {
    // Looks a component up only while its field is empty, so a repeated call keeps what was found.
    // The monster's own Animator is preferred to one on a child.
    if (!m._agent) m._agent = m.gameObject().template GetComponent<engine::NavMeshAgent>();
    if (!m._anim) {
        m._anim = m.gameObject().template GetComponent<engine::Animator>();
        if (!m._anim) m._anim = m.gameObject().template GetComponentInChildren<engine::Animator>(true);
    }
}

template <typename M>
void MonsterChase::Play(M& m, const char* state) {
    if (m._anim) m._anim->Play(state);
}

template <typename M>
void MonsterChase::Step(M& m) {
    engine::NavMeshAgent* agent = m._agent.Get();
    const bool canWalk = agent && agent->enabled();
    if (engine::Transform* target = m._target.Get()) {
        m.ChangeSpeed(m.SpeedRun);
        // With the agent missing or disabled, the speed and animation still change but no
        // destination is sent.
        if (canWalk) agent->SetDestination(target->position());
        Play(m, "Run");
        return;
    }
    m.ChangeSpeed(m.SpeedWalk);
    Play(m, "Walk");
    if (canWalk) agent->SetDestination(m._nextPosition);
    // A point picked here reaches the agent in the next Step without a target, since this frame's
    // destination was already sent.
    if (agent && agent->IsWithin(kArrived)) {
        m._nextPosition = m.RandomNavMeshLocation(m.RandomNavMeshValue);
    }
}

template <typename M>
void MonsterChase::Touch(M& m, engine::Collider& other, const char* logLine) {
    // While _isAttack is set, further contacts are ignored, so one attack kills once and starts
    // one routine.
    if (!other.CompareTag(Tags::Player) || m._isAttack) return;
    m._isAttack = true;
    MonsterPrey::KillPlayer();
    // The routine keeps the bare logLine pointer across its wait, so the text must outlive it; a
    // string literal does.
    m.StartRoutine("AttackRoutine", AttackRoutine(&m, logLine));
}

template <typename M>
engine::Routine MonsterChase::AttackRoutine(M* m, const char* logLine) {
    co_await engine::WaitForSeconds(kAttackEndSeconds);
    if (logLine) engine::Log::Info(logLine);
    // Also when the player refused to die: the next rebirth is at the level's start.
    if (Mission::HasInstance()) {
        Mission& mission = Mission::Instance();
        mission.CharacterCheckPointBeginPosition();
        mission.MonsterClearAttack();
    } else {
        m->ClearAttack();
    }
}

#define ZORV_MONSTER_CHASE(M)                                                               \
    template void MonsterChase::Fetch<M>(M&);                                               \
    template void MonsterChase::Step<M>(M&);                                                \
    template void MonsterChase::Touch<M>(M&, engine::Collider&, const char*);               \
    template engine::Routine MonsterChase::AttackRoutine<M>(M*, const char*);               \
    template void MonsterChase::Play<M>(M&, const char*);

// The template bodies are in this source file, so another monster type needs its own line here or
// its calls will not link.
ZORV_MONSTER_CHASE(Monster_Second)
ZORV_MONSTER_CHASE(Monster_Third)
#undef ZORV_MONSTER_CHASE
