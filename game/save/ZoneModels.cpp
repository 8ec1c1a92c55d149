/*
 * Expands a small table of zones into unlock rules and level rows, and keeps the player's zone
 * progress in the save record. Lookups by zone id serve both the fixed rows and the saved lists.
 * Progress takes two separate paths: a won level moves the zone's stored next level, and watched
 * advertisements are counted against the unlock rule until the zone joins the unlocked list.
 * Changes to the record are saved here, but IsLevelPlayAds lives only in memory.
 */
#include "game/save/ZoneModels.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/save/ModelRules.h"
#include "game/save/ZorvRecord.h"

namespace {

struct ZoneRow {
    int zoneId;
    int levelCount;
    int numberWatchAds;
};

constexpr ZoneRow kZones[] = {
    {0, 40, 0},
    {1, 5, ZoneUnlock::PlayWithAds},
};

}  // namespace

std::vector<ZoneUnlock>& ZoneModels::UnlockList() {
    static std::vector<ZoneUnlock> rows = [] {
        std::vector<ZoneUnlock> list;
        for (const ZoneRow& zone : kZones) list.push_back({zone.zoneId, zone.numberWatchAds});
        return list;
    }();
    return rows;
}

const std::vector<ZoneConfig>& ZoneModels::DataList() {
    static const std::vector<ZoneConfig> rows = [] {
        std::vector<ZoneConfig> list;
        for (const ZoneRow& zone : kZones) {
            // Level ids restart at 0 in each zone: 0 to 39 for zone 0, then 0 to 4 for zone 1, 45
            // rows in all.
            for (int level = 0; level < zone.levelCount; ++level) list.push_back({zone.zoneId, level});
        }
        return list;
    }();
    return rows;
}

const ZoneUnlock* ZoneModels::GetZoneUnlock(int zoneId) {
    return ModelRules::FindOne(UnlockList(), &ZoneUnlock::ZoneId, zoneId, "ZoneModels unlock rules");
}

// Returns copies, and an empty list for an unknown zone.
std::vector<ZoneConfig> ZoneModels::GetZoneLevel(int zoneId) {
    std::vector<ZoneConfig> rows;
    for (const ZoneConfig& row : DataList()) {
        if (row.ZoneId == zoneId) rows.push_back(row);
    }
    return rows;
}

ZoneOwner* ZoneModels::GetOwner(int zoneId) {
    return ModelRules::FindOne(GetData().Owners, &ZoneOwner::ZoneId, zoneId, "ZoneModels");
}

ZoneWatchAds* ZoneModels::GetZoneWatchAds(int zoneId) {
    return ModelRules::FindOne(GetData().WatchAdsList, &ZoneWatchAds::ZoneId, zoneId, "ZoneModels watched ads");
}

void ZoneModels::PassLevel(int zoneId, int level) {
    // The bound holds for a zone's first win too: the level-skip tool passes levels of its own
    // choosing, and a next level past the zone's end would name level content that does not exist.
    const int rowCount = static_cast<int>(GetZoneLevel(zoneId).size());
    // In zone 1, with 5 rows, level 2 gives 3 and level 4 gives min(5, 4) = 4. A zone without rows
    // gives min(level + 1, -1), which the outer max raises to 0.
    const int next = std::max(0, std::min(level + 1, rowCount - 1));
    if (ZoneOwner* owner = GetOwner(zoneId)) {
        // Overwrites whatever was stored, so the last level passed decides the index, not the
        // highest one.
        owner->LevelId = next;
    } else {
        GetData().Owners.push_back({zoneId, next});
    }
    ZorvRecord::SaveZorvConfig();
}

void ZoneModels::AddZoneWatchAds(int zoneId) {
    const ZoneUnlock* rule = GetZoneUnlock(zoneId);
    if (rule == nullptr) {
        engine::Log::Error("ZoneModels: AddZoneWatchAds for zone " + std::to_string(zoneId) +
                           " without an unlock rule");
        return;
    }
    // A play-with-ad zone is never unlocked; its levels are paid one advertisement at a time.
    if (rule->NumberWatchAds == ZoneUnlock::PlayWithAds) {
        engine::Log::Error("ZoneModels: AddZoneWatchAds for play-with-ad zone " + std::to_string(zoneId));
        return;
    }
    // With a rule of 3, the first advertisement adds a row holding 1, the second makes it 2, and
    // the third reaches 3 and unlocks. Later ones still count, but UnlockZone then returns early.
    if (ZoneWatchAds* watched = GetZoneWatchAds(zoneId)) {
        watched->NumberWatchAds += 1;
        if (watched->NumberWatchAds >= rule->NumberWatchAds) UnlockZone(zoneId);
    } else {
        if (rule->NumberWatchAds <= 1) UnlockZone(zoneId);
        GetData().WatchAdsList.push_back({zoneId, 1});
    }
    // Needed even after UnlockZone has saved, because in the first-advertisement branch the row is
    // added after that save.
    ZorvRecord::SaveZorvConfig();
}

void ZoneModels::UnlockZone(int zoneId) {
    if (IsUnlockZone(zoneId)) return;
    GetData().UnlockList.push_back(zoneId);
    ZorvRecord::SaveZorvConfig();
}

bool ZoneModels::IsUnlockZone(int zoneId) {
    const std::vector<int>& unlocked = GetData().UnlockList;
    return std::find(unlocked.begin(), unlocked.end(), zoneId) != unlocked.end();
}

void ZoneModels::SetCurrentZoneId(int zoneId) {
    GetData().CurrentZoneId = zoneId;
    ZorvRecord::SaveZorvConfig();
}

int ZoneModels::GetLevelId(int zoneId) {
    const ZoneOwner* owner = GetOwner(zoneId);
    return owner != nullptr ? owner->LevelId : 0;
}

void ZoneModels::ResetZoneLevelPlayAds() {
    if (!IsLevelPlayAds) return;
    // Cleared before the zone changes; a repeated call then leaves the current zone alone.
    IsLevelPlayAds = false;
    SetCurrentZoneId(0);
}

::ZoneData& ZoneModels::GetData() {
    auto& data = ZorvRecord::ZorvConfig().ZoneData;
    if (!data) data.emplace();
    return *data;
}
