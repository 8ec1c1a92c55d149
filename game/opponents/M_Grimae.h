#pragma once

#include <cstdint>

#include "game/foundation/MonoBase.h"

enum class GrimaceAnimationType : std::int32_t { Idle = 0, Run = 1 };

// A monster model that plays one fixed animation.
class M_Grimae : public Pellan::MonoBase {
public:
    GrimaceAnimationType Type = GrimaceAnimationType::Idle;

    void Start() override;
};
