#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/SingletonGame.h"

// The scene of the map list: hides its own interface while a popup is open, re-initialises
// the map slots when currency or maps change, and plays the menu music.
class MenuScene : public Pellan::SingletonGame<MenuScene> {
public:
    // What a map slot offers the menu: its own initialisation (its lock, price and tally).
    class Slot {
    public:
        virtual ~Slot() = default;
        virtual void Init() = 0;
    };

    // --- set in the scene ---
    // Hidden while a popup is open.
    std::vector<engine::Ref<engine::GameObject>> PopupShowHideList;
    // The map slots' objects; RefreshMap initialises every Slot component on them.
    std::vector<engine::Ref<engine::GameObject>> MapSlots;

    // Starts the menu music.
    void Start() override;

    void VisibleUiWhenPopupShow(bool status);
    void RefreshMap();
    // The home button: back to the game scene's home menu.
    void OnClickHome();
};
