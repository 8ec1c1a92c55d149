#pragma once

#include "game/foundation/MonoBase.h"

// Step sounds: every landing and jump of the player's character, and FootStep for the
// animation events of the walk.
class P_FootStep : public Pellan::MonoBase {
public:
    void Start() override;
    // Plays the step when the character moves faster than 0.1.
    void FootStep();

    static constexpr float MinStepSpeed = 0.1f;

private:
    bool _subscribed = false;
};
