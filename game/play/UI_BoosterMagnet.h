#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/foundation/MonoBase.h"

// A magnet booster button, in the start menu (IsHome) or in the play interface. It spends one
// magnet of the stock; with none left it offers a rewarded video that grants one and spends
// it at once. Pressed in the start menu, it also touches to play.
class UI_BoosterMagnet : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    bool IsHome = false;
    // Shown while the stock is empty: the press plays a video.
    engine::Ref<engine::GameObject> VideoIcon;
    engine::Ref<engine::Text> TxtNumberBooster;
    // The label's plate.
    engine::Ref<engine::GameObject> PanelNumber;

    void Start() override;
    // The play interface's button comes and goes with the controls: the label follows the stock.
    void OnEnable() override;

    // The label and the video icon for the stock as it stands.
    void Config();
    void OnClick();
    // In the start menu, touches to play; elsewhere nothing.
    void Play();

private:
    // The magnet on the player, one spent, the label refreshed, then Play.
    void Use();
};
