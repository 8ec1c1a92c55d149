/*
 * Draws a number at start and shows the skin whose Id equals it, after hiding all the others.
 */
#include "game/opponents/BotSkin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/opponents/Skin.h"

REGISTER_COMPONENT(BotSkin, SkinList);

void BotSkin::Start() {
    // The upper bound is excluded: five entries give a draw from 0 to 4.
    SetSkin(_random.Of(gameObject()).Range(0, static_cast<int>(SkinList.size())));
}

void BotSkin::SetSkin(int id) {
    for (const auto& skin : SkinList) {
        if (skin) skin->gameObject().SetActive(false);
    }
    if (id < 1) return;
    for (const auto& skin : SkinList) {
        if (skin && skin->Id == id) {
            skin->gameObject().SetActive(true);
            return;
        }
    }
}
