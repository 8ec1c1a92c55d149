#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/foundation/SingletonGame.h"

// The notice naming a caught bot; it stays up 2 s after the last name shown.
class UI_WasFound : public Pellan::SingletonGame<UI_WasFound> {
public:
    static constexpr float ShowSeconds = 2.f;

    // --- set in the scene ---
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::Text> TxtPlayerName;

    // Shows the name; a name shown while the notice is up replaces it and keeps it up 2 s longer.
    void Show(const std::string& playerName);

private:
    engine::Routine HideRoutine();
};
