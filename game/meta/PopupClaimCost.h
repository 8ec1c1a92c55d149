#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameEnum.h"
#include "game/foundation/PopupBase.h"
#include "game/foundation/SingletonGame.h"

// Not enough gold or diamonds: a rewarded video pays a fixed amount of the missing currency.
class PopupClaimCost : public Pellan::SingletonGame<PopupClaimCost> {
public:
    // --- set in the scene ---
    engine::Ref<Pellan::PopupBase> PopupBase;
    int DiamondReward = 0;
    int GoldReward = 0;
    engine::Ref<engine::Text> TxtDescription;
    engine::Ref<engine::Text> TxtValue;
    engine::Ref<engine::Image> Icon;
    engine::SpriteAtlas UiAtlas;

    // Raised after each grant (the map list refreshes on it).
    engine::Callback<> ClaimCallback;

    // Offers gold for Gold, diamonds for any other type.
    void Show(GameEnum::ItemType type);
    void Hide();
    // The watch button.
    void OnClick();

    GameEnum::ItemType ItemType() const { return _itemType; }

private:
    void OnReward(int id);

    GameEnum::ItemType _itemType = GameEnum::ItemType::Diamond;
};
