#include "game/save/BoosterModels.h"

#include "game/save/ModelRules.h"
#include "game/save/ZorvSave.h"

void BoosterModels::UpdateBoosterMagnet(int val) {
    GetData().NumberMagnet = ModelRules::AddAtLeastZero(GetData().NumberMagnet, val);
    ZorvSave::SaveZorvConfig();
}

void BoosterModels::UpdateBoosterSpeed(int val) {
    GetData().NumberSpeed = ModelRules::AddAtLeastZero(GetData().NumberSpeed, val);
    ZorvSave::SaveZorvConfig();
}

::BoosterData& BoosterModels::GetData() {
    auto& data = ZorvSave::ZorvConfig().BoosterData;
    if (!data) data.emplace();
    return *data;
}
