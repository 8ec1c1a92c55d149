/*
 * Logs each notice of the shop and then raises it on its callback, so what the player sees depends
 * on the listeners.
 */
#include "game/meta/ShopGrants.h"

#include <string>

#include "engine/core/Log.h"

void ShopGrants::ShowReward(GameEnum::ItemType type, int id) {
    engine::Log::Debug("Shop: reward " + std::string(GameEnum::Name(type)) + " " + std::to_string(id));
    Rewarded.Invoke(type, id);
}

void ShopGrants::ShowNotEnough(GameEnum::ItemType type) {
    engine::Log::Debug("Shop: not enough " + std::string(GameEnum::Name(type)));
    NotEnough.Invoke(type);
}
