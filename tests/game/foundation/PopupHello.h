#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/foundation/PopupBase.h"
#include "game/foundation/SingletonGame.h"

// The smallest popup a screen can have, as docs/popups.md walks through it: the screen's
// component owns its window (a PopupBase) and opens it from a button of the scene.
class PopupHello : public Pellan::SingletonGame<PopupHello> {
public:
    // --- set in the scene ---
    engine::Ref<Pellan::PopupBase> PopupBase;
    engine::Ref<engine::Text> TxtMessage;

    // Bound to the scene's "Hello" button.
    void OnClickOpen() {
        if (TxtMessage) TxtMessage->SetText("Hello");
        if (PopupBase) PopupBase->Show();
    }
};
