#pragma once

#include "engine/core/Reflection.h"

// A sky look: the colours of the scene's sky gradient.
struct SkyMaterial {
    engine::Color TopColor{0.27f, 0.52f, 0.86f, 1.f};
    engine::Color BottomColor{0.78f, 0.86f, 0.95f, 1.f};

    // Makes this the scene's sky.
    void Apply() const;
};

ZORV_RECORD(SkyMaterial, TopColor, BottomColor);
