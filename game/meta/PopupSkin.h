#pragma once

#include "engine/core/Ref.h"
#include "game/foundation/PopupBase.h"
#include "game/foundation/SingletonGame.h"

// The shop of character and box skins, opened from the home menu: its two tabs do the rest.
// While it is open the home menu's own interface is hidden.
class PopupSkin : public Pellan::SingletonGame<PopupSkin> {
public:
    // --- set in the scene ---
    engine::Ref<Pellan::PopupBase> PopupBase;

    void Show();
    void Hide();
};
