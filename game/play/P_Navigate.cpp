#include "game/play/P_Navigate.h"

#include "engine/core/Reflection.h"

REGISTER_COMPONENT(P_Navigate, Arrow);
