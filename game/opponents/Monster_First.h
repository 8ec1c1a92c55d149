#pragma once

#include "game/opponents/MonsterHunter.h"

// A hunter awake from the level's start (Monster_Six waits to be woken).
class Monster_First : public MonsterHunter {};
