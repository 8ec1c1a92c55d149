#pragma once

#include "game/foundation/MonoBase.h"

class ItemBase;

// What picks level items up: the player's carrier (P_Catch) and a bot's (BotCatch). An item
// touched by a carrier's character hands itself to the carrier through this.
class ItemCarrier : public Pellan::MonoBase {
public:
    // Called by an item the character touches; an item someone holds is left alone.
    virtual void Catch(ItemBase& item) = 0;
};
