/*
 * Registers this chaser as derived from MonsterChaser, with no extra fields.
 */
#include "game/opponents/Monster_Third.h"

#include "engine/core/Reflection.h"

REGISTER_DERIVED_COMPONENT(Monster_Third, MonsterChaser);
