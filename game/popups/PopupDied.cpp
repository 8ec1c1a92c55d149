/*
 * Registers PopupDied as a component with no fields to set.
 */
#include "game/popups/PopupDied.h"

#include "engine/core/Reflection.h"

REGISTER_COMPONENT(PopupDied);
