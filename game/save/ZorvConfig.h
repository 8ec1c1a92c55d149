#pragma once

#include <optional>
#include <string>
#include <vector>

// The save record: all of the player's progress, stored as one JSON text under "zorvConfig".
// Members are declared in stored order; the JSON form writes them in exactly this order.
// Sub-records are optional because an older stored record may lack some of them;
// ZorvSave::InitData creates the missing ones.

struct MapOwner {
    int Id = 0;
    int Win = 0;
    int Lose = 0;
};

struct GameData {
    int Gold = 0;
    int Diamond = 0;
    std::optional<std::string> PlayerName;
    std::optional<std::string> CountryCode;
    std::vector<MapOwner> MapOwners;
};

struct SkinOwner {
    int Id = 0;
    int NumberWatchAds = 0;
    bool IsClaim = false;
};

struct SkinData {
    int EquipId = 0;
    std::vector<SkinOwner> Owners;
};

struct BoxOwner {
    int Id = 0;
    int NumberWatchAds = 0;
    bool IsClaim = false;
};

struct BoxData {
    int EquipId = 0;
    std::vector<BoxOwner> Owners;
};

struct WheelData {
    bool IsCanSpin = false;
    int NumberWheel = 0;
    std::vector<int> WheelRewardOwners;
};

struct DailyRewardOwner {
    int Day = 0;
    bool IsClaim = false;
};

struct DailyRewardData {
    int DayIndex = 0;
    std::vector<DailyRewardOwner> Owners;
};

struct LevelOwner {
    int MapId = 0;
    int PlayId = 0;
};

struct LevelData {
    std::vector<LevelOwner> Owners;
};

struct EventOwner {
    int Id = 0;
    int NumberPlay = 0;
    int NumberWatchAds = 0;
    bool IsClaim = false;
};

struct EventData {
    std::vector<EventOwner> Owners;
};

struct SpecialEventOwner {
    int Id = 0;
    int NumberWatchAds = 0;
    bool IsClaim = false;
};

struct SpecialEventData {
    int NumberWatchAds = 0;
    std::vector<SpecialEventOwner> Owners;
};

struct ZoneOwner {
    int ZoneId = 0;
    int LevelId = 0;
};

struct ZoneWatchAds {
    int ZoneId = 0;
    int NumberWatchAds = 0;
};

struct ZoneData {
    int CurrentZoneId = 0;
    std::vector<ZoneOwner> Owners;
    std::vector<int> UnlockList;
    std::vector<ZoneWatchAds> WatchAdsList;
};

struct BoosterData {
    int NumberMagnet = 0;
    int NumberSpeed = 0;
};

struct ZorvConfig {
    std::optional<::GameData> GameData;
    std::optional<::SkinData> SkinData;
    std::optional<::BoxData> BoxData;
    std::optional<::WheelData> WheelData;
    std::optional<::DailyRewardData> DailyRewardData;
    std::optional<::LevelData> LevelData;
    std::optional<::EventData> EventData;
    std::optional<::SpecialEventData> SpecialEventData;
    std::optional<::ZoneData> ZoneData;
    std::optional<::BoosterData> BoosterData;
    bool IsRemoveAds = false;
    bool IsFirst = false;
    bool IsSecond = false;
};
