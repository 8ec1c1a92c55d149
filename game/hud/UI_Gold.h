#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/foundation/SingletonGame.h"

// The gold balance as shown, and the one way gold changes: every reward and price passes
// through UpdateGold, which changes the profile (saved) and the label together.
class UI_Gold : public Pellan::SingletonGame<UI_Gold> {
public:
    // --- set in the scene ---
    engine::Ref<engine::Text> TxtGold;

    // The balance, in plain digits.
    void Start() override;
    // Adds `val` (negative to spend; the balance stops at 0), saves, shows the new balance.
    void UpdateGold(int val);

private:
    void WriteText();
};
