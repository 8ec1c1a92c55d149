#pragma once

#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/foundation/SingletonGame.h"

class ItemBase;

// The delivery target (tagged "TargetMission"): every delivered item, whoever brought it,
// takes the next slot; the level is won when the count reaches the level's MaxItem.
class MissionTarget : public Pellan::SingletonGame<MissionTarget> {
public:
    // Hint shown on the target from its first frame.
    engine::Ref<engine::GameObject> Tutorial;
    // Slots for delivered items, filled in order.
    std::vector<engine::Ref<engine::Transform>> BlockPointList;

    // Raised once the delivered count reaches MaxItem (after that item's CollectItemCallback).
    engine::Callback<> SuccessCallback;
    // Raised after every delivered item.
    engine::Callback<> CollectItemCallback;

    // Items delivered so far; only grows.
    int IndexItem() const { return _indexItem; }

    void Start() override;

    void PutItem(ItemBase& item);

private:
    int _indexItem = 0;
};
