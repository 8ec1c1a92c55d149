#pragma once

#include "game/opponents/MonsterChaser.h"

// The quiet chaser: it kills like Monster_Second but logs nothing.
class Monster_Third : public MonsterChaser {};
