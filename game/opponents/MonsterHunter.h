#pragma once

#include "engine/core/Routine.h"
#include "game/foundation/GameEnum.h"
#include "game/opponents/MonsterWalker.h"

// The hunter: patrols around itself, locks on to a visible player or bot inside its detection
// sphere (never a disguised or shielded one), chases it, and kills what enters its attack sphere.
class MonsterHunter : public MonsterWalker {
public:
    // --- set in the scene ---
    GameEnum::MonsterAttackType AttackType = GameEnum::MonsterAttackType::FollowTarget;
    float Radius = 0.f;
    float RadiusAttack = 0.f;
    // Physics layers both spheres test.
    int Mask = 0;

protected:
    // Watch the detection and attack spheres, lock on, chase, attack, patrol.
    void Step() override;

private:
    // Chase the target, or patrol.
    void Move();
    void StartAttack();
    engine::Routine AttackRoutine();
    // A lock ends 5-8 s after it began, whether or not the target was reached.
    engine::Routine LockTargetRoutine();
};
