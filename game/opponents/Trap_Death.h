#pragma once

#include "game/foundation/MonoBase.h"

// A death trap: kills the player on every entry, with an explosion each time.
class Trap_Death : public Pellan::MonoBase {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
