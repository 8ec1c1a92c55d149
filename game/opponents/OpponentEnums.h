#pragma once

// Member names of the enumerations that opponents' scene fields hold, for the scene documents.
// Included by the .cpp files that register such fields.

#include "engine/core/Reflection.h"
#include "game/foundation/GameEnum.h"
#include "game/foundation/GameEnumFields.h"
#include "game/opponents/M_BabyAnimation.h"
#include "game/opponents/M_Grimae.h"

ZORV_ENUM(GrimaceAnimationType, Idle, Run);
ZORV_ENUM(BabyAnimationType, Idle1, Idle2, Run1, Run2, Cry1, Cry2, DownClap, IdleSit);
