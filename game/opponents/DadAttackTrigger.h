#pragma once

#include "game/foundation/MonoBase.h"

// The father's area: entering it sends the chasers, leaving it calls them off.
class DadAttackTrigger : public Pellan::MonoBase {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
