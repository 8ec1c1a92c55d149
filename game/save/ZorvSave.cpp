/*
 * Brings the save record up at start and grants the first-run kit, then reads and writes the
 * one-off flags. Progress flags live in the in-memory record and are saved with it, while camera
 * distance and tutorial marks are separate keys of the store that need no loaded record. An Init
 * function has to run first, because the grants change the record it loads.
 */
#include "game/save/ZorvSave.h"

#include "game/save/BoosterModels.h"
#include "game/save/BoxModels.h"
#include "game/save/GameModels.h"
#include "game/save/SkinModels.h"
#include "game/save/WheelModels.h"
#include "game/save/ZoneModels.h"

#include <limits>
#include <string>

#include "engine/store/SettingsStore.h"
#include "game/save/SoundSwitches.h"

namespace {

constexpr const char* kCameraDistanceKey = "setting_camera_distance";
constexpr const char* kTutorialCollectItemKey = "tutorial_collect_item";
constexpr const char* kFirstPlayKey = "first_play_mission";
constexpr const char* kFirstTutorialKey = "first_tutorial";
constexpr const char* kHandTutorialPrefix = "hand_tutorial_";

// Matches one exact value, so a counter that has gone past `expected` no longer counts as set.
bool IsFlag(const std::string& key, int expected = 1) {
    return engine::Prefs::GetInt(key) == expected;
}

}  // namespace

void ZorvSave::Init() {
    LoadZorvConfig();
    ::ZorvConfig& c = ZorvConfig();
    // IsFirst means the kit has been given. On a fresh record this block and the IsSecond block
    // below both run in the same start.
    if (!c.IsFirst) {
        SoundSwitches::MusicOn();
        SoundSwitches::SoundOn();
        SkinModels::Buy(0);
        BoxModels::Buy(0);
        ZoneModels::UnlockZone(0);
        ZoneModels::SetCurrentZoneId(0);
        BoosterModels::UpdateBoosterSpeed(1);
        BoosterModels::UpdateBoosterMagnet(1);
        WheelModels::CanSpin(true);
        // Set last, so a start cut short before this point gives the kit again instead of leaving
        // it half given.
        SetFirst();
    }
    // Also reached by records written before map 4 was granted: they gain it once.
    if (!c.IsSecond) {
        GameModels::UnlockMap(4);
        SetSecond();
    }
}

void ZorvSave::InitTest() {
    LoadZorvConfig();
    ::ZorvConfig& c = ZorvConfig();
    // IsSecond is left alone here, so a later Init on this profile still decides the map 4 grant.
    if (c.IsFirst) return;
    SoundSwitches::MusicOn();
    SoundSwitches::SoundOn();
    for (int id = 0; id <= 20; ++id) SkinModels::Buy(id);
    for (int id = 0; id <= 5; ++id) BoxModels::Buy(id);
    ZoneModels::UnlockZone(0);
    ZoneModels::UnlockZone(1);
    WheelModels::CanSpin(true);
    SetFirst();
}

void ZorvSave::RemoveAds() {
    ZorvConfig().IsRemoveAds = true;
    SaveZorvConfig();
}

void ZorvSave::SetFirst() {
    ZorvConfig().IsFirst = true;
    SaveZorvConfig();
}

void ZorvSave::SetSecond() {
    ZorvConfig().IsSecond = true;
    SaveZorvConfig();
}

void ZorvSave::SetCameraDistanceIndex(int index) {
    engine::Prefs::SetInt(kCameraDistanceKey, index);
}

int ZorvSave::GetSettingCameraDistanceIndex() {
    return engine::Prefs::GetInt(kCameraDistanceKey);
}

void ZorvSave::SetTutorialCollectItem() {
    engine::Prefs::SetInt(kTutorialCollectItemKey, 1);
}

bool ZorvSave::IsTutorialCollectItem() {
    return IsFlag(kTutorialCollectItemKey);
}

void ZorvSave::SetFirstPlay() {
    const int count = engine::Prefs::GetInt(kFirstPlayKey);
    // Counting stops at the top rather than wrapping round to a negative count.
    engine::Prefs::SetInt(kFirstPlayKey, count == std::numeric_limits<int>::max() ? count : count + 1);
}

// True only while the count is exactly 2: starting from 0, one SetFirstPlay gives false, the
// second true, the third false again.
bool ZorvSave::IsFirstPlay() {
    return IsFlag(kFirstPlayKey, 2);
}

void ZorvSave::SetFirstTutorial() {
    engine::Prefs::SetInt(kFirstTutorialKey, 1);
}

bool ZorvSave::IsFirstTutorial() {
    return IsFlag(kFirstTutorialKey);
}

void ZorvSave::SetHandTutorial(int id) {
    // Each id has its own key, for example "hand_tutorial_3" for 3.
    engine::Prefs::SetInt(kHandTutorialPrefix + std::to_string(id), 1);
}

bool ZorvSave::IsHandTutorial(int id) {
    return IsFlag(kHandTutorialPrefix + std::to_string(id));
}
