/*
 * Registers this chaser as derived from MonsterChaser, adding no fields.
 */
#include "game/opponents/Monster_Second.h"

#include "engine/core/Reflection.h"

REGISTER_DERIVED_COMPONENT(Monster_Second, MonsterChaser);
