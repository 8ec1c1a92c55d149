/*
 * Measures all prizes against one shared advertisement total, which claiming does not reduce.
 * UpdateNumberWatchAds raises the total, IsCanClaim compares it with a prize's threshold, and
 * Claim records the prize in the owner list. Claim does not check the total and hands out no skin,
 * so callers ask IsCanClaim first and give the prize themselves.
 */
#include "game/save/SpecialEventModels.h"

#include <string>

#include "engine/core/Log.h"
#include "game/save/ModelRules.h"
#include "game/save/ZorvRecord.h"

const std::vector<SpecialEventConfig>& SpecialEventModels::DataList() {
    static const std::vector<SpecialEventConfig> rows = {
        {0, GameEnum::ItemType::Skin, 18, 1},
        {1, GameEnum::ItemType::Skin, 19, 4},
        {2, GameEnum::ItemType::Skin, 20, 10},
    };
    return rows;
}

const SpecialEventConfig* SpecialEventModels::GetEventConfig(int id) {
    return ModelRules::FindOne(DataList(), &SpecialEventConfig::Id, id, "SpecialEventModels catalogue");
}

SpecialEventOwner* SpecialEventModels::GetOwner(int id) {
    return ModelRules::FindOne(GetData().Owners, &SpecialEventOwner::Id, id, "SpecialEventModels");
}

bool SpecialEventModels::IsClaim(int id) {
    const SpecialEventOwner* owner = GetOwner(id);
    return owner != nullptr && owner->IsClaim;
}

bool SpecialEventModels::IsCanClaim(int id) {
    const SpecialEventConfig* prize = GetEventConfig(id);
    // With a total of 4, prizes 0 and 1 qualify and prize 2, at 10, does not. A prize already
    // claimed still qualifies, so IsClaim has to be asked separately.
    return prize != nullptr && GetData().NumberWatchAds >= prize->NumberWatchAds;
}

bool SpecialEventModels::IsEndClaimReward() {
    // Counts entries without reading their flags, which works because Claim adds an entry only as
    // claimed and at most one per prize.
    return GetData().Owners.size() >= DataList().size();
}

void SpecialEventModels::UpdateNumberWatchAds() {
    GetData().NumberWatchAds += 1;
    ZorvRecord::SaveZorvConfig();
}

void SpecialEventModels::Claim(int id) {
    if (IsClaim(id)) return;
    const SpecialEventConfig* prize = GetEventConfig(id);
    if (prize == nullptr) {
        engine::Log::Error("SpecialEventModels: Claim of unknown prize " + std::to_string(id));
        return;
    }
    if (SpecialEventOwner* owner = GetOwner(id)) {
        // The entry stores the prize's own threshold, not the shared total, which may be higher by
        // now.
        owner->NumberWatchAds = prize->NumberWatchAds;
        owner->IsClaim = true;
    } else {
        GetData().Owners.push_back({id, prize->NumberWatchAds, true});
    }
    ZorvRecord::SaveZorvConfig();
}

::SpecialEventData& SpecialEventModels::GetData() {
    auto& data = ZorvRecord::ZorvConfig().SpecialEventData;
    if (!data) data.emplace();
    return *data;
}
