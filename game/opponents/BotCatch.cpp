/*
 * Keeps a bot's load as a list, with _index naming the next free carry point. Catch adds an item
 * and sends BotAI to the table; touching the delivery target hands over the whole load and ends
 * that trip. Release, run by the bot's death callback, drops everything.
 */
#include "game/opponents/BotCatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/foundation/Tags.h"
#include "game/opponents/BotAI.h"
#include "game/play/ItemBase.h"
#include "game/play/MissionTarget.h"

REGISTER_COMPONENT(BotCatch, PointList);

void BotCatch::Start() {
    if (BotAI* ai = Ai()) ai->DeathCallback.Add(Token(), [this] { Release(); });
}

BotAI* BotCatch::Ai() {
    if (!_botAi) _botAi = gameObject().GetComponent<BotAI>();
    return _botAi.Get();
}

void BotCatch::Catch(ItemBase& item) {
    if (item.IsCatch()) return;
    // With every carry point taken the item stays where it lies, free for others.
    const auto index = static_cast<std::size_t>(_index);
    // With two points, _index is 2 after two items, and a third is refused.
    if (index >= PointList.size() || !PointList[index]) return;
    item.Catch(*PointList[index]);
    ++_index;
    _itemCatchList.emplace_back(item);
    if (BotAI* ai = Ai()) ai->GotoTable(true);
    CatchCallback.Invoke(GameEnum::CatchType::Catch);
}

void BotCatch::Release() {
    // a copy: the notifications may reach code that touches the load again
    const std::vector<engine::Ref<ItemBase>> carried = _itemCatchList;
    for (const auto& ref : carried) {
        if (ItemBase* item = ref.Get()) item->Release();
        if (_index > 0) --_index;
        CatchCallback.Invoke(GameEnum::CatchType::Release);
    }
    // Cleared after the loop, so listeners told of a release still see IsHasCatch as true.
    _itemCatchList.clear();
}

void BotCatch::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::TargetMission) || _itemCatchList.empty()) return;
    const std::vector<engine::Ref<ItemBase>> carried = _itemCatchList;
    MissionTarget& target = MissionTarget::Instance();
    for (const auto& ref : carried) {
        if (ItemBase* item = ref.Get()) target.PutItem(*item);
    }
    if (BotAI* ai = Ai()) ai->GotoTable(false);
    _index = 0;
    _itemCatchList.clear();
    // Raised last, so listeners find the load already empty.
    CatchCallback.Invoke(GameEnum::CatchType::Clear);
}
