#include "game/save/BoxModels.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/save/ModelRules.h"
#include "game/save/ZorvSave.h"

const std::vector<BoxConfig>& BoxModels::DataList() {
    static const std::vector<BoxConfig> rows = [] {
        std::vector<BoxConfig> list{{0, 0, 2000}};
        for (int id = 1; id <= 5; ++id) list.push_back({id, 2, 2000});
        return list;
    }();
    return rows;
}

const BoxConfig* BoxModels::GetConfig(int id) {
    return ModelRules::FindOne(DataList(), &BoxConfig::Id, id, "BoxModels catalogue");
}

BoxOwner* BoxModels::GetOwner(int id) {
    return ModelRules::FindOne(GetData().Owners, &BoxOwner::Id, id, "BoxModels");
}

void BoxModels::Buy(int id) {
    if (BoxOwner* owner = GetOwner(id)) {
        owner->IsClaim = true;
    } else {
        GetData().Owners.push_back({id, 0, true});
    }
    Equip(id);
    ZorvSave::SaveZorvConfig();
}

bool BoxModels::IsBuy(int id) {
    const BoxOwner* owner = GetOwner(id);
    return owner != nullptr && owner->IsClaim;
}

void BoxModels::WatchAds(int id) {
    const BoxConfig* config = GetConfig(id);
    if (config == nullptr) {
        engine::Log::Error("BoxModels: WatchAds for unknown box " + std::to_string(id));
        return;
    }
    if (BoxOwner* owner = GetOwner(id)) {
        owner->NumberWatchAds += 1;
        if (owner->NumberWatchAds >= config->NumberWatchAds) owner->IsClaim = true;
    } else {
        GetData().Owners.push_back({id, 1, config->NumberWatchAds <= 1});
    }
    ZorvSave::SaveZorvConfig();
}

void BoxModels::Equip(int id) {
    GetData().EquipId = id;
    ZorvSave::SaveZorvConfig();
}

const BoxConfig* BoxModels::GetBoxRandom() {
    std::vector<const BoxConfig*> order;
    for (const BoxConfig& row : DataList()) order.push_back(&row);
    engine::Random::ShuffleByKeys(order);
    for (const BoxConfig* row : order) {
        if (!IsBuy(row->Id)) return row;
    }
    return nullptr;
}

::BoxData& BoxModels::GetData() {
    auto& data = ZorvSave::ZorvConfig().BoxData;
    if (!data) data.emplace();
    return *data;
}
