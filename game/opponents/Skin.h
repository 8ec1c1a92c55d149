#pragma once

#include "game/foundation/MonoBase.h"

// One alternative model of a character, known by its skin id.
class Skin : public Pellan::MonoBase {
public:
    int Id = 0;
};
