#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/PopupBase.h"
#include "game/foundation/SingletonGame.h"

// Opened when the level timer reaches 0: a rewarded video adds 20 s (and pays a diamond) and
// play goes on; declining ends the level with the consolation of the win popup.
class PopupTimeUp : public Pellan::SingletonGame<PopupTimeUp> {
public:
    // --- set in the scene ---
    engine::Ref<Pellan::PopupBase> PopupBase;
    // Shown 2.5 s after opening; opening again leaves it as it is.
    engine::Ref<engine::GameObject> ButtonNoThanks;

    static constexpr float NoThanksDelay = 2.5f;

    void Show();
    // At once, no animation; the currency displays go with it.
    void Hide();
    // The more-time button.
    void OnClick();
    void OnClickNoThanks();

private:
    engine::Routine ShowNoThanksLater();
    void OnReward(int id);
};
