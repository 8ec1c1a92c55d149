#pragma once

#include "game/foundation/SingletonGame.h"

// A popup of the game scene that nothing opens; it holds no behaviour.
class PopupDied : public Pellan::SingletonGame<PopupDied> {};
