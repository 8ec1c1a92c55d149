/*
 * Registers the monster base component with no scene fields; IsStop stays unlisted.
 */
#include "game/opponents/Monster_Base.h"

#include "engine/core/Reflection.h"

REGISTER_COMPONENT(Monster_Base);
