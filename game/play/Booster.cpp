/*
 * Registers the booster marker, with no scene fields to list.
 */
#include "game/play/Booster.h"

#include "engine/core/Reflection.h"

REGISTER_COMPONENT(Booster);
