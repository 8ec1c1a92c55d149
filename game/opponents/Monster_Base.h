#pragma once

#include "game/foundation/MonoBase.h"

// What the mission calls on every monster of the level at once; each kind answers the
// operations it cares about, the others do nothing.
class Monster_Base : public Pellan::MonoBase {
public:
    // While true hunters and chasers skip their per-frame behaviour.
    bool IsStop = false;

    // The level started.
    virtual void StartFind() {}
    // The player entered an attack trigger.
    virtual void Attack() {}
    // The chase is over (father trigger left, a chaser's kill, a rebirth in Action levels).
    virtual void ClearAttack() {}
    // The player entered an attack area: wake up.
    virtual void AttackNow() {}
    // The Valentine table broke.
    virtual void Die() {}
};
