/*
 * Registers this hunter as derived from MonsterHunter, adding no fields.
 */
#include "game/opponents/Monster_First.h"

#include "engine/core/Reflection.h"

REGISTER_DERIVED_COMPONENT(Monster_First, MonsterHunter);
