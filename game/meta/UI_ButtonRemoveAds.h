#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/MonoBase.h"

// The home menu's remove-ads button: shown from zone 0's third level on while advertisements
// are not removed. A tap does nothing yet: there is no store to buy the removal from.
class UI_ButtonRemoveAds : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    engine::Ref<engine::GameObject> ButtonRemoveAds;  // the button's object; nothing reads it

    // Zone 0's level index from which the button shows.
    static constexpr int ShowFromLevel = 2;

    void Start() override;
    // Hides the button's own object below ShowFromLevel or once advertisements are removed.
    void Check();
    void OnClick();
};
