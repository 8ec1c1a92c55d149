#pragma once

#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/foundation/GameEnum.h"
#include "game/play/ItemCarrier.h"

class BotAI;
class ItemBase;

// A bot's carrier: hangs picked-up items on the carry points in order, hands the whole load
// to the delivery target, and drops it when the bot dies.
class BotCatch : public ItemCarrier {
public:
    // Carry points on the bot; the n-th item hangs on the n-th point; their number bounds the load.
    std::vector<engine::Ref<engine::Transform>> PointList;

    // Catch per item picked up, Release per item dropped, Clear once per delivery.
    engine::Callback<GameEnum::CatchType> CatchCallback;

    bool IsHasCatch() const { return !_itemCatchList.empty(); }

    // Subscribes Release to the bot's death.
    void Start() override;

    // Called by an item touched by the bot; an item someone holds is left alone.
    void Catch(ItemBase& item) override;
    // Drops every carried item.
    void Release();
    // Reaching the delivery target hands over the load.
    void OnTriggerEnter(engine::Collider& other) override;

    // The carried items in pick-up order.
    const std::vector<engine::Ref<ItemBase>>& ItemCatchList() const { return _itemCatchList; }
    int Index() const { return _index; }

private:
    BotAI* Ai();

    engine::Ref<BotAI> _botAi;
    int _index = 0;
    std::vector<engine::Ref<ItemBase>> _itemCatchList;
};
