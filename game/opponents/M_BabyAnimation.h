#pragma once

#include <cstdint>

#include "game/foundation/MonoBase.h"

enum class BabyAnimationType : std::int32_t {
    Idle1 = 0,
    Idle2 = 1,
    Run1 = 2,
    Run2 = 3,
    Cry1 = 4,
    Cry2 = 5,
    DownClap = 6,
    IdleSit = 7
};

// A baby model that plays one fixed animation.
class M_BabyAnimation : public Pellan::MonoBase {
public:
    BabyAnimationType Type = BabyAnimationType::Idle1;

    void Start() override;
};
