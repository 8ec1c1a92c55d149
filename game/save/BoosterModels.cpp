/*
 * Both updates reach their count through GetData, which creates the booster sub-record on first
 * use, so neither needs a null check; with 1 in stock, a change of -3 stores 0.
 */
#include "game/save/BoosterModels.h"

#include "game/save/ModelRules.h"
#include "game/save/ZorvRecord.h"

void BoosterModels::UpdateBoosterMagnet(int val) {
    GetData().NumberMagnet = ModelRules::AddAtLeastZero(GetData().NumberMagnet, val);
    ZorvRecord::SaveZorvConfig();
}

void BoosterModels::UpdateBoosterSpeed(int val) {
    GetData().NumberSpeed = ModelRules::AddAtLeastZero(GetData().NumberSpeed, val);
    ZorvRecord::SaveZorvConfig();
}

::BoosterData& BoosterModels::GetData() {
    auto& data = ZorvRecord::ZorvConfig().BoosterData;
    if (!data) data.emplace();
    return *data;
}
