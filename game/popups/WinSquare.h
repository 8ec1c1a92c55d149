#pragma once

#include "game/foundation/MonoBase.h"

// One square of the win popup's multiplier row (tagged "WinSquare"): the multiplier the arrow
// takes when it passes over it.
class WinSquare : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    int Value = 1;

    // A short pulse: up to 1.1 over 0.2 s, then back to 1 over 0.2 s.
    void Collide();
};
