#pragma once

#include <cstdint>

#include "engine/core/Routine.h"
#include "game/foundation/MonoBase.h"

// A one-time hand hint: shown for Time seconds the first time it is enabled, then stored as
// seen under its Id and never shown again. A hint put away before its time ran out starts its
// time anew when it comes back.
class UI_HandTutorial : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    std::int32_t Id = 0;
    // Seconds on screen.
    float Time = 0.f;

    void OnEnable() override;

private:
    engine::Routine ShowRoutine();
};
