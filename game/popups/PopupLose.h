#pragma once

#include "engine/core/Ref.h"
#include "game/foundation/PopupBase.h"
#include "game/foundation/SingletonGame.h"

// Opened 2 s after the player died: a rewarded video brings the player back at the checkpoint
// (and pays a diamond); declining shows an interstitial and plays the level again.
class PopupLose : public Pellan::SingletonGame<PopupLose> {
public:
    // --- set in the scene ---
    engine::Ref<Pellan::PopupBase> PopupBase;

    void Show();
    // At once, no animation; the currency displays go with it.
    void Hide();
    // The revive button.
    void OnClick();
    void OnClickNoThanks();
    void LoadCollapOrMrec();
    void HideMrec();

private:
    void OnReward(int id);
};
