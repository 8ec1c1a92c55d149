/*
 * Registers the marker component, which has no fields to list.
 */
#include "game/opponents/Monster_Four.h"

#include "engine/core/Reflection.h"

REGISTER_COMPONENT(Monster_Four);
