#pragma once

#include "game/foundation/MonoBase.h"

// A marker on a monster model; it has no behaviour.
class Monster_Four : public Pellan::MonoBase {};
