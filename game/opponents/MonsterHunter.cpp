#include "game/opponents/MonsterHunter.h"

#include <cstdint>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/opponents/BotAI.h"
#include "game/opponents/MonsterPrey.h"
#include "game/opponents/OpponentEnums.h"

REGISTER_DERIVED_COMPONENT(MonsterHunter, MonsterWalker, AttackType, Radius, RadiusAttack, Mask);

namespace {
// A lock is tried on 19 frames in 100.
constexpr int kLockFromRoll = 81;

// Kills the player or the bot behind `collider`; anything else is left alone.
void Kill(engine::Collider& collider, bool spareShieldedPlayer) {
    if (MonsterPrey::IsPlayer(collider)) {
        if (!spareShieldedPlayer || !MonsterPrey::IsPlayerShielded()) MonsterPrey::KillPlayer();
    } else if (BotAI* bot = MonsterPrey::Bot(collider)) {
        bot->Death();
    }
}
}  // namespace

void MonsterHunter::Step() {
    const glm::vec3 at = transform().position();
    const auto mask = static_cast<std::uint32_t>(Mask);
    // Each sphere is asked only when its answer counts (the queries change nothing).
    const auto around = [&](float radius) { return engine::Physics::OverlapSphere(at, radius, mask); };

    switch (AttackType) {
        case GameEnum::MonsterAttackType::Patrol:
            // Disguise does not protect here: whatever walks into reach is attacked.
            if (!_target && !_isAttack) {
                const std::vector<engine::Collider*> inReach = around(RadiusAttack);
                if (inReach.empty()) {
                    Move();
                    return;
                }
                engine::Collider& first = *inReach.front();
                _target = &first.transform();
                Kill(first, true);
                StartAttack();
            }
            if (_isAttack) return;
            Move();
            return;
        case GameEnum::MonsterAttackType::FollowTarget:
            // A follower attacks only while it has a target, and then whatever is first in reach.
            if (_target && !_isAttack) {
                const std::vector<engine::Collider*> inReach = around(RadiusAttack);
                if (!inReach.empty()) {
                    engine::Collider& first = *inReach.front();
                    _target = &first.transform();
                    Kill(first, false);
                    StartAttack();
                }
            }
            if (_isAttack) return;
            if (_target) {
                Move();
                return;
            }
            if (const std::vector<engine::Collider*> detected = around(Radius);
                !detected.empty() && Random().Range(0, 100) >= kLockFromRoll) {
                engine::Collider& pick =
                    *detected[static_cast<std::size_t>(Random().Range(0, static_cast<int>(detected.size())))];
                if (MonsterPrey::IsVisible(pick)) {
                    _target = &pick.transform();
                    ChangeSpeed(SpeedRun);
                    StopRoutine("LockTargetRoutine");
                    StartRoutine("LockTargetRoutine", LockTargetRoutine());
                }
            }
            Move();
            return;
    }
}

void MonsterHunter::Move() {
    // The run speed was set when the lock began.
    if (engine::Transform* target = _target.Get()) {
        SetDestination(target->position());
        Play("Run");
        return;
    }
    Patrol();
}

void MonsterHunter::StartAttack() {
    Play("Attack");
    _isAttack = true;
    ChangeSpeed(0.f);
    StartRoutine("AttackRoutine", AttackRoutine());
}

engine::Routine MonsterHunter::AttackRoutine() {
    co_await engine::WaitForSeconds(1.f);
    Play("Idle");
    co_await engine::WaitForSeconds(3.f);
    _target = nullptr;
    _isAttack = false;
}

engine::Routine MonsterHunter::LockTargetRoutine() {
    co_await engine::WaitForSeconds(Random().Range(5.f, 8.f));
    _target = nullptr;
}
