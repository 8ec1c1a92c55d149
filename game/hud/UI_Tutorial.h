#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/MonoBase.h"

namespace engine {
class Button;
}

// The first-play tutorial: a panel over the play interface until the player confirms it,
// once per install. Its confirm begins the start countdown; once confirmed, later plays begin
// the countdown by themselves.
class UI_Tutorial : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    engine::Ref<engine::GameObject> Tutorial;

    void Start() override;
    // Bound to the panel's confirm button.
    void OnClick();

    // The panel is up, waiting for the confirm.
    bool IsShown() const;
    // The panel's confirm button (the first button on it), for a player who presses it by key
    // or a run that plays by itself; none when the panel has no button.
    engine::Button* ConfirmButton() const;
};
