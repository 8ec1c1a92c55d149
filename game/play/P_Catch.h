#pragma once

#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/foundation/GameEnum.h"
#include "game/play/ItemCarrier.h"

class ItemBase;

// The player's carrier: picks items up onto the carry points in order and hands the whole
// load to the delivery target on reaching it. The load is kept through death and rebirth.
class P_Catch : public ItemCarrier {
public:
    // Carry points on the character, used in order; their number bounds the load.
    std::vector<engine::Ref<engine::Transform>> PointList;

    // Catch per item picked up, Release per item let go, Clear once per delivery.
    engine::Callback<GameEnum::CatchType> CatchCallback;

    void Start() override;

    // Does nothing when someone already holds the item, it was delivered, or every point is taken.
    void Catch(ItemBase& item) override;
    // Lets go of the whole load.
    void Release();

    // Reaching the delivery target hands over the load.
    void OnTriggerEnter(engine::Collider& other) override;
    // Hands the whole load to the delivery target; nothing without a load.
    void Deliver();

    // The carried items in pick-up order (destroyed ones test false).
    const std::vector<engine::Ref<ItemBase>>& ItemCatchList() const { return _itemCatchList; }
    int Index() const { return _index; }

private:
    int _index = 0;
    std::vector<engine::Ref<ItemBase>> _itemCatchList;
};
