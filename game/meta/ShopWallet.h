#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/foundation/MonoBase.h"

// The shop's own view of the balances (the home menu's is under the shop's backdrop): it
// follows the profile's gold and diamonds.
class ShopWallet : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    engine::Ref<engine::Text> TxtGold;
    engine::Ref<engine::Text> TxtDiamond;

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
    int _gold = -1, _diamond = -1;
};
