#pragma once

#include "game/foundation/MonoBase.h"

// A saw: kills the player on touch and stays.
class Saw : public Pellan::MonoBase {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
