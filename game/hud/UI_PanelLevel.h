#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/foundation/SingletonGame.h"

// The caption "LV <level>/<levels>" of map Id.
class UI_PanelLevel : public Pellan::SingletonGame<UI_PanelLevel> {
public:
    // --- set in the scene ---
    // The map whose progress is shown.
    int Id = 0;
    engine::Ref<engine::Text> TxtLevel;

    void Start() override;
};
