#pragma once

#include "game/foundation/MonoBase.h"

// A bomb: kills the player who touches it and goes off once.
class Trap_Bomb : public Pellan::MonoBase {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
