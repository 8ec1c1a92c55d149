#include "game/play/MissionTarget.h"

#include "engine/core/Reflection.h"
#include "game/play/ItemBase.h"
#include "game/play/Mission.h"

REGISTER_COMPONENT(MissionTarget, Tutorial, BlockPointList);

void MissionTarget::Start() {
    if (Tutorial) Tutorial->SetActive(true);
}

void MissionTarget::PutItem(ItemBase& item) {
    const auto index = static_cast<std::size_t>(_indexItem);
    engine::Transform* slot = index < BlockPointList.size() ? BlockPointList[index].Get() : nullptr;
    if (slot) {
        item.Complete(*slot);
    } else {
        // A target with too few slots still takes the item: it counts and is put away
        // rather than left hanging on the carrier.
        item.Complete();
    }
    ++_indexItem;
    CollectItemCallback.Invoke();
    if (_indexItem >= Mission::Instance().GetLevelConfig().MaxItem) SuccessCallback.Invoke();
}
