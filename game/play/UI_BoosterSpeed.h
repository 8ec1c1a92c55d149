#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/foundation/MonoBase.h"

// A speed booster button, in the start menu (IsHome) or in the play interface: as the magnet's
// button, on the speed stock. In the start menu a pointing hand invites the player to take the
// free one while the stock is empty.
class UI_BoosterSpeed : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    bool IsHome = false;
    // The start menu's pointing-hand hint.
    engine::Ref<engine::GameObject> Hand;
    engine::Ref<engine::GameObject> VideoIcon;
    engine::Ref<engine::Text> TxtNumberBooster;
    // The label's plate.
    engine::Ref<engine::GameObject> PanelNumber;

    void Start() override;
    void OnEnable() override;

    void Config();
    void OnClick();
    void Play();

private:
    void Use();
};
