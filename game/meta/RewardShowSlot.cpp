/*
 * Draws one reward in a slot: the reward's type decides the sprite, the text and the icon size,
 * which are then applied to the icon. Skin and box pictures are found by name, so skin 7 is "s_7"
 * and box skin 7 is "box_7".
 */
#include "game/meta/RewardShowSlot.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"

REGISTER_COMPONENT(RewardShowSlot, Icon, TxtAmount, UiAtlas, SkinAtlas, BoxAtlas);

void RewardShowSlot::Config(const RewardShowClass& reward) {
    // A slot can be used again: a skin or box shown earlier has hidden the text, and an amount now
    // needs it back.
    if (TxtAmount) TxtAmount->gameObject().SetActive(true);
    engine::Sprite sprite;
    float size = CurrencyIconSize;
    switch (reward.Type) {
        case GameEnum::ItemType::Diamond:
        case GameEnum::ItemType::Gold:
            sprite = UiAtlas.GetSprite(reward.Type == GameEnum::ItemType::Diamond ? "diamond_icon" : "gold_icon");
            if (TxtAmount) TxtAmount->SetText(std::to_string(reward.Data));
            break;
        case GameEnum::ItemType::Skin:
        case GameEnum::ItemType::Box:
            sprite = reward.Type == GameEnum::ItemType::Skin ? SkinAtlas.GetSprite("s_" + std::to_string(reward.Data))
                                                             : BoxAtlas.GetSprite("box_" + std::to_string(reward.Data));
            if (TxtAmount) TxtAmount->gameObject().SetActive(false);
            size = ItemIconSize;
            break;
    }
    if (!Icon) return;
    Icon->sprite = sprite;
    if (auto* rect = Icon->gameObject().GetComponent<engine::RectTransform>()) rect->sizeDelta = {size, size};
}
