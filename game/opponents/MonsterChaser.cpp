/*
 * Extends the walker with a chase and a kill. Attack stores the player's transform in _target, and
 * Step runs at it until ClearAttack empties it and patrol resumes. Contact needs no target:
 * OnTriggerEnter kills even on patrol and starts AttackRoutine, which ends the attack half a
 * second later.
 */
#include "game/opponents/MonsterChaser.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/foundation/Tags.h"
#include "game/opponents/MonsterPrey.h"
#include "game/play/Mission.h"

REGISTER_DERIVED_COMPONENT(MonsterChaser, MonsterWalker);

namespace {
constexpr float kAttackEndSeconds = 0.5f;
}  // namespace

void MonsterChaser::OnTriggerEnter(engine::Collider& other) {
    // A second contact during the half second of an attack is ignored, so the player is killed
    // once.
    if (!other.CompareTag(Tags::Player) || _isAttack) return;
    _isAttack = true;
    MonsterPrey::KillPlayer();
    StartRoutine("AttackRoutine", AttackRoutine());
}

void MonsterChaser::Attack() {
    _target = MonsterPrey::PlayerTransform();
}

void MonsterChaser::ClearAttack() {
    _target = nullptr;
    _isAttack = false;
}

void MonsterChaser::Step() {
    if (engine::Transform* target = _target.Get()) {
        ChangeSpeed(SpeedRun);
        // The position is read anew in each Step, so the chaser follows a moving player.
        SetDestination(target->position());
        Play("Run");
        return;
    }
    Patrol();
}

glm::vec3 MonsterChaser::PatrolPoint() {
    return RandomNavMeshLocation(RandomNavMeshValue);
}

engine::Routine MonsterChaser::AttackRoutine() {
    co_await engine::WaitForSeconds(kAttackEndSeconds);
    if (const char* line = AttackLogLine()) engine::Log::Info(line);
    // Also when the player refused to die: the next rebirth is at the level's start.
    if (Mission::HasInstance()) {
        Mission& mission = Mission::Instance();
        mission.CharacterCheckPointBeginPosition();
        mission.MonsterClearAttack();
    } else {
        ClearAttack();
    }
}
