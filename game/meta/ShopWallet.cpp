/*
 * Sets a text only when its balance differs from the one last seen; the start value of -1 makes
 * even a balance of 0 appear.
 */
#include "game/meta/ShopWallet.h"

#include <string>

#include "engine/core/Reflection.h"
#include "game/save/GameModels.h"

REGISTER_COMPONENT(ShopWallet, TxtGold, TxtDiamond);

void ShopWallet::Refresh() {
    const auto& data = GameModels::GetData();
    if (TxtGold && data.Gold != _gold) TxtGold->SetText(std::to_string(data.Gold));
    if (TxtDiamond && data.Diamond != _diamond) TxtDiamond->SetText(std::to_string(data.Diamond));
    _gold = data.Gold;
    _diamond = data.Diamond;
}
