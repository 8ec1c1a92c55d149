#pragma once

#include <vector>

#include "game/save/ZorvConfig.h"

// One level of a zone; the game scene loads the content "Level_<ZoneId>_<LevelId>".
struct ZoneConfig {
    int ZoneId = 0;
    int LevelId = 0;
};

// How a zone is unlocked.
struct ZoneUnlock {
    // Never unlocked: each level is played for one rewarded advertisement.
    static constexpr int PlayWithAds = -1;

    int ZoneId = 0;
    // Advertisements needed to unlock the zone (0 or 1: the first one unlocks it), or PlayWithAds.
    int NumberWatchAds = 0;
};

// The zones of numbered levels, the progress thresholds measured on zone 0, and the player's
// zone progress.
class ZoneModels {
public:
    // Level index of zone 0 from which a won prank level offers the rating prompt.
    static inline int RateShow = 0;
    // Interstitials may show only once the level index of zone 0 is above this.
    static inline int LevelStartShowInter = 0;
    // Level index of zone 0 from which the map button opens the zone list.
    static inline int LevelUnlockMap = 4;
    // A level of a play-with-ad zone is being played. Lives for one run, never saved.
    static inline bool IsLevelPlayAds = false;

    // Zone 0 (40 levels, unlocked by the starting kit), then zone 1 (5 levels, play-with-ad).
    // Built on first use. The game never changes the rules; the list is open so that a rule
    // asking for several advertisements can be tried without a zone of that kind in the game.
    static std::vector<ZoneUnlock>& UnlockList();
    static const std::vector<ZoneConfig>& DataList();

    static const ZoneUnlock* GetZoneUnlock(int zoneId);
    // The zone's rows in catalogue order.
    static std::vector<ZoneConfig> GetZoneLevel(int zoneId);
    // Point into the save record; valid until their list changes or the record is reloaded.
    static ZoneOwner* GetOwner(int zoneId);
    static ZoneWatchAds* GetZoneWatchAds(int zoneId);

    // Records a won level and saves; after the zone's last level it stays on that level.
    static void PassLevel(int zoneId, int level);
    // Counts one watched advertisement toward the zone, unlocking it once enough were watched.
    // Saves. A zone without an unlock rule, or a play-with-ad zone, is left alone.
    static void AddZoneWatchAds(int zoneId);
    // Saves only when the zone was not yet unlocked.
    static void UnlockZone(int zoneId);
    static bool IsUnlockZone(int zoneId);
    static void SetCurrentZoneId(int zoneId);
    // Index of the next level to play in the zone; 0 for a zone never played.
    static int GetLevelId(int zoneId);
    // After a play-with-ad level, zone 0 becomes current again so the next level asks for
    // another advertisement. Does nothing when no such level is being played.
    static void ResetZoneLevelPlayAds();

    static ::ZoneData& GetData();
};
