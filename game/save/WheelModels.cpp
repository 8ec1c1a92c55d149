/*
 * Holds the wheel's prize and milestone tables and edits the wheel part of the save record. The
 * tables are built on first call and last for the run, while the player's state is reached through
 * GetData. Each change to that state is followed at once by a save. Nothing here compares
 * NumberWheel with a milestone's NumberSpin, so the caller decides when a claim is due.
 */
#include "game/save/WheelModels.h"

#include <algorithm>

#include "game/save/ModelRules.h"
#include "game/save/ZorvRecord.h"

using GameEnum::ItemType;

std::vector<WheelConfig>& WheelModels::DataList() {
    static std::vector<WheelConfig> rows = {
        {0, ItemType::Skin, 1, 0},    {1, ItemType::Gold, 500, 0},  {2, ItemType::Diamond, 1, 0},
        {3, ItemType::Diamond, 5, 0}, {4, ItemType::Box, 1, 0},     {5, ItemType::Gold, 1000, 0},
        {6, ItemType::Diamond, 3, 0}, {7, ItemType::Gold, 2000, 0},
    };
    return rows;
}

const std::vector<WheelReward>& WheelModels::RewardDataList() {
    static const std::vector<WheelReward> rows = {
        {0, ItemType::Skin, 13, 3},
        {1, ItemType::Gold, 5000, 6},
        {2, ItemType::Diamond, 20, 10},
    };
    return rows;
}

// The pointer leads into the shared rows, so a write through it changes the prize for later
// callers too.
WheelConfig* WheelModels::GetConfig(int id) {
    return ModelRules::FindOne(DataList(), &WheelConfig::Id, id, "WheelModels prizes");
}

void WheelModels::AddNumberWheel() {
    GetData().NumberWheel += 1;
    ZorvRecord::SaveZorvConfig();
}

void WheelModels::CanSpin(bool status) {
    GetData().IsCanSpin = status;
    ZorvRecord::SaveZorvConfig();
}

// Null when no milestone has the type, as for Box.
const WheelReward* WheelModels::GetReward(GameEnum::ItemType type) {
    for (const WheelReward& row : RewardDataList()) {
        if (row.Type == type) return &row;
    }
    return nullptr;
}

const WheelReward* WheelModels::GetRewardById(int id) {
    return ModelRules::FindOne(RewardDataList(), &WheelReward::Id, id, "WheelModels milestones");
}

void WheelModels::ClaimWheelReward(int id) {
    // Keeps an id from entering the list twice.
    if (IsClaimWheelReward(id)) return;
    GetData().WheelRewardOwners.push_back(id);
    ZorvRecord::SaveZorvConfig();
}

bool WheelModels::IsClaimWheelReward(int id) {
    const std::vector<int>& claimed = GetData().WheelRewardOwners;
    return std::find(claimed.begin(), claimed.end(), id) != claimed.end();
}

::WheelData& WheelModels::GetData() {
    auto& data = ZorvRecord::ZorvConfig().WheelData;
    // Reading an unset optional is undefined, so a missing sub-record is created here first.
    if (!data) data.emplace();
    return *data;
}
