#pragma once

#include "game/foundation/MonoBase.h"

// The home button of the special event.
class UI_ButtonLunaNewYear : public Pellan::MonoBase {
public:
    void OnClick();
};
