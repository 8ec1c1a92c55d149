#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/MonoBase.h"
#include "game/foundation/OwnRandom.h"

// The looks of a cardboard box disguise, one object per box id of the box catalogue.
class Boxes : public Pellan::MonoBase {
public:
    // The player's own set shows the equipped box; any other set a random one.
    bool IsMine = false;
    std::vector<engine::Ref<engine::GameObject>> BoxList;

    // Chooses the look, then hides the set (the cardboard form shows it).
    void Config();
    // Shows look `id` only; an id outside the list hides them all.
    void SetBox(int id);

private:
    // The look of a set that is not the player's: this set's own stream.
    Pellan::OwnRandom _random{"Boxes"};
};
