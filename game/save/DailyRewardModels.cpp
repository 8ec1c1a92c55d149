/*
 * Tracks how many days are open with one counter and which were claimed with an owner list, both
 * in the save record. NextDay raises the counter, IsCanClaim compares a day with it, and Claim
 * records the day. Claim neither checks that the day is open nor pays the reward, so callers ask
 * IsCanClaim first and add the gold and diamonds themselves.
 */
#include "game/save/DailyRewardModels.h"

#include "game/save/ModelRules.h"
#include "game/save/ZorvRecord.h"

const std::vector<DailyRewardConfig>& DailyRewardModels::DataList() {
    static const std::vector<DailyRewardConfig> rows = {
        {1, 500, 0}, {2, 1000, 0}, {3, 2000, 0}, {4, 3000, 0}, {5, 4000, 0}, {6, 9000, 0}, {7, 10000, 5},
    };
    return rows;
}

const DailyRewardConfig* DailyRewardModels::GetConfig(int day) {
    return ModelRules::FindOne(DataList(), &DailyRewardConfig::Day, day, "DailyRewardModels table");
}

void DailyRewardModels::NextDay() {
    const int dayCount = static_cast<int>(DataList().size());
    ::DailyRewardData& data = GetData();
    data.DayIndex += 1;
    if (data.DayIndex > dayCount) data.DayIndex = dayCount;
    ZorvRecord::SaveZorvConfig();
}

void DailyRewardModels::Claim(int day) {
    // A day claimed twice keeps its one entry.
    DailyRewardOwner* owner = ModelRules::FindOne(GetData().Owners, &DailyRewardOwner::Day, day, "DailyRewardModels");
    if (owner != nullptr) {
        owner->IsClaim = true;
    } else {
        GetData().Owners.push_back({day, true});
    }
    ZorvRecord::SaveZorvConfig();
}

bool DailyRewardModels::IsClaimed(int day) {
    const DailyRewardOwner* owner =
        ModelRules::FindOne(GetData().Owners, &DailyRewardOwner::Day, day, "DailyRewardModels");
    return owner != nullptr && owner->IsClaim;
}

bool DailyRewardModels::IsCanClaim(int day) {
    // With DayIndex 3, days 1 to 3 pass unless claimed and day 4 does not.
    return day <= GetData().DayIndex && !IsClaimed(day);
}

bool DailyRewardModels::IsEndDailyReward() {
    // True from DayIndex 7 on, even while day 7 is still unclaimed.
    return GetData().DayIndex > static_cast<int>(DataList().size()) - 1;
}

::DailyRewardData& DailyRewardModels::GetData() {
    auto& data = ZorvRecord::ZorvConfig().DailyRewardData;
    if (!data) data.emplace();
    return *data;
}
