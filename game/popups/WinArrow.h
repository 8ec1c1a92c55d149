#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/TweenAnimation.h"
#include "game/foundation/MonoBase.h"

namespace engine {
class Collider2D;
}

// The multiplier arrow of the win popup: it swings (its Tween, set in the scene) over a row of
// squares; each square its 2D trigger meets pulses and sets Value to its own multiplier.
class WinArrow : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    engine::Ref<engine::TweenAnimation> Tween;

    // The current multiplier: 1 until the arrow meets a square.
    int Value() const { return _value; }

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // Ends the swing for good: the arrow stays where it is and Value no longer changes.
    void StopTween();

private:
    int _value = 1;
    bool _isStop = false;
};
