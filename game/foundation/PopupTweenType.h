#pragma once

#include "engine/core/Reflection.h"

namespace Pellan {

// The way a popup animates in and out (see PopupBase).
enum class PopupTweenType { Scale = 0, Position = 1, Static = 2, Fade = 3 };

}  // namespace Pellan

ZORV_ENUM(Pellan::PopupTweenType, Scale, Position, Static, Fade);
