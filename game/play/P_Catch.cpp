/*
 * Holds the player's load as a list, with an index that picks the next carry point. Items enter
 * through Catch and leave together, let go or delivered. CatchCallback tells listeners of each
 * step.
 */
#include "game/play/P_Catch.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/foundation/SoundUtils.h"
#include "game/foundation/Tags.h"
#include "game/play/ItemBase.h"
#include "game/play/MissionTarget.h"

REGISTER_COMPONENT(P_Catch, PointList);

void P_Catch::Start() {
    _itemCatchList.clear();
}

void P_Catch::Catch(ItemBase& item) {
    if (item.IsCatch()) return;
    if (_index < 0 || static_cast<std::size_t>(_index) >= PointList.size()) return;
    engine::Transform* point = PointList[static_cast<std::size_t>(_index)].Get();
    if (!point) return;
    item.Catch(*point);
    // a delivered or hidden item refuses to be carried
    if (!item.IsCatch()) return;
    _itemCatchList.emplace_back(&item);
    ++_index;
    CatchCallback.Invoke(GameEnum::CatchType::Catch);
    Pellan::SoundUtils::ClaimItem();
}

void P_Catch::Release() {
    // listeners may pick something up again: work on the load as it was
    std::vector<engine::Ref<ItemBase>> load = std::move(_itemCatchList);
    _itemCatchList.clear();
    for (auto& item : load) {
        if (item) item->Release();
        // Stepped down one by one rather than zeroed: with three items held, a listener that picks
        // one up after the first release takes the index from 2 to 3, and the two remaining steps
        // leave 1, matching the one item now in the list.
        --_index;
        CatchCallback.Invoke(GameEnum::CatchType::Release);
    }
}

void P_Catch::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(Tags::TargetMission)) Deliver();
}

void P_Catch::Deliver() {
    if (_itemCatchList.empty()) return;
    std::vector<engine::Ref<ItemBase>> load = std::move(_itemCatchList);
    _itemCatchList.clear();
    MissionTarget& target = MissionTarget::Instance();
    for (auto& item : load) {
        if (item) target.PutItem(*item);
    }
    _index = 0;
    CatchCallback.Invoke(GameEnum::CatchType::Clear);
    Pellan::SoundUtils::PutItem();
}
