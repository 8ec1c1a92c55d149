#pragma once

#include "game/foundation/MonoBase.h"

// An area that wakes the dormant hunters when the player walks into it.
class AreaAttack : public Pellan::MonoBase {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
