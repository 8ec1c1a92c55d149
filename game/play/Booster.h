#pragma once

#include "game/foundation/MonoBase.h"

// Marks a booster offer in the scene; it carries nothing of its own.
class Booster : public Pellan::MonoBase {};
