#pragma once

#include "engine/core/Ref.h"
#include "game/foundation/PopupBase.h"
#include "game/foundation/SingletonGame.h"

// The way to the map list: a window that says what the maps are and opens "MenuScene".
class PopupMap : public Pellan::SingletonGame<PopupMap> {
public:
    // --- set in the scene ---
    engine::Ref<Pellan::PopupBase> PopupBase;

    void Show();
    void Hide();
    // Leaves for the map list.
    void OnClickOpen();
};
