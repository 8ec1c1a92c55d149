#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "game/foundation/MonoBase.h"
#include "game/meta/RewardShowClass.h"

// One entry of the reward popup: the currency's icon with its amount, or the picture of a skin
// or box skin alone.
class RewardShowSlot : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> TxtAmount;
    engine::SpriteAtlas UiAtlas;
    engine::SpriteAtlas SkinAtlas;
    engine::SpriteAtlas BoxAtlas;

    // Side of the icon of an amount, and of the picture of an item.
    static constexpr float CurrencyIconSize = 100.f;
    static constexpr float ItemIconSize = 128.f;

    void Config(const RewardShowClass& reward);
};
