#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/foundation/SingletonGame.h"

// The home button of the seasonal event: its progress while the event runs, gone once the
// prize was claimed.
class UI_ButtonEventReward : public Pellan::SingletonGame<UI_ButtonEventReward> {
public:
    // --- set in the scene ---
    int Id = 0;  // the event shown
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::Text> TxtNumberPlay;

    void Start() override;
    void Init();
    void OnClick();
};
