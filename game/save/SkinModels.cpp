#include "game/save/SkinModels.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/save/ModelRules.h"
#include "game/save/ZorvSave.h"

const std::vector<SkinConfig>& SkinModels::DataList() {
    static const std::vector<SkinConfig> rows = [] {
        std::vector<SkinConfig> list{{0, 0, 0, false}};
        for (int id = 1; id <= 20; ++id) list.push_back({id, 1, 5, false});
        return list;
    }();
    return rows;
}

const SkinConfig* SkinModels::GetConfig(int id) {
    return ModelRules::FindOne(DataList(), &SkinConfig::Id, id, "SkinModels catalogue");
}

SkinOwner* SkinModels::GetOwner(int id) {
    return ModelRules::FindOne(GetData().Owners, &SkinOwner::Id, id, "SkinModels");
}

void SkinModels::Buy(int id) {
    if (SkinOwner* owner = GetOwner(id)) {
        owner->IsClaim = true;
    } else {
        GetData().Owners.push_back({id, 0, true});
    }
    Equip(id);
    ZorvSave::SaveZorvConfig();
}

bool SkinModels::IsBuy(int id) {
    const SkinOwner* owner = GetOwner(id);
    return owner != nullptr && owner->IsClaim;
}

void SkinModels::WatchAds(int id) {
    const SkinConfig* config = GetConfig(id);
    if (config == nullptr) {
        engine::Log::Error("SkinModels: WatchAds for unknown skin " + std::to_string(id));
        return;
    }
    if (SkinOwner* owner = GetOwner(id)) {
        owner->NumberWatchAds += 1;
        if (owner->NumberWatchAds >= config->NumberWatchAds) owner->IsClaim = true;
    } else {
        GetData().Owners.push_back({id, 1, config->NumberWatchAds <= 1});
    }
    ZorvSave::SaveZorvConfig();
}

void SkinModels::Equip(int id) {
    GetData().EquipId = id;
    ZorvSave::SaveZorvConfig();
}

const SkinConfig* SkinModels::GetSkinWatchAds() {
    for (const SkinConfig& row : DataList()) {
        if (row.NumberWatchAds == 1 && !IsBuy(row.Id)) return &row;
    }
    return nullptr;
}

const SkinConfig* SkinModels::GetSkinRandom(int exceptId) {
    std::vector<const SkinConfig*> order;
    for (const SkinConfig& row : DataList()) order.push_back(&row);
    engine::Random::ShuffleByKeys(order);
    for (const SkinConfig* row : order) {
        if (row->Id != exceptId && !IsBuy(row->Id)) return row;
    }
    return nullptr;
}

::SkinData& SkinModels::GetData() {
    auto& data = ZorvSave::ZorvConfig().SkinData;
    if (!data) data.emplace();
    return *data;
}
