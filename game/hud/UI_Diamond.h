#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/foundation/SingletonGame.h"

// The diamond balance as shown, and the one way diamonds change (see UI_Gold).
class UI_Diamond : public Pellan::SingletonGame<UI_Diamond> {
public:
    // --- set in the scene ---
    engine::Ref<engine::Text> TxtDiamond;

    // Raised after a change made in "MenuScene": the map list there shows what the diamonds
    // can unlock, and refreshes itself on it.
    engine::Callback<> RefreshMapCallback;

    // The balance, in plain digits.
    void Start() override;
    // Adds `val` (negative to spend; the balance stops at 0), saves, shows the new balance.
    void UpdateDiamond(int val);

private:
    void WriteText();
};
