#pragma once

#include "game/foundation/MonoBase.h"

// An area that sends the chasers after the player who walks into it.
class MonsterAttackTrigger : public Pellan::MonoBase {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
