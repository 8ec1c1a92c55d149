#pragma once

#include "game/foundation/GameEnum.h"
#include "game/foundation/SingletonGame.h"

// The start door of a level, opened when the hunt begins.
class Door : public Pellan::SingletonGame<Door> {
public:
    // Slide: the door slides up; Hidden: it vanishes.
    GameEnum::DoorType Type = GameEnum::DoorType::Slide;

    void Open();
};
