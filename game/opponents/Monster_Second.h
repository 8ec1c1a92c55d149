#pragma once

#include "game/opponents/MonsterChaser.h"

// The chaser that notes each of its kills in the log.
class Monster_Second : public MonsterChaser {
protected:
    const char* AttackLogLine() const override { return "B"; }
};
