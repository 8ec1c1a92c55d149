/*
 * Keeps three flags as integers written straight to the preferences store, so changing one does
 * not save the game record. Blood and slow motion switch both ways, while the rating flag can only
 * be set.
 */
#include "game/save/GameSave.h"

#include "engine/store/SettingsStore.h"

namespace {

// Stored values are found by these strings; after a rename, earlier choices would read as off.
constexpr const char* kBlood = "setting_blood";
constexpr const char* kSlowMotion = "setting_slow_motion";
constexpr const char* kRating = "rating";

}  // namespace

void GameSave::BloodOn() {
    engine::Prefs::SetInt(kBlood, 1);
}
void GameSave::BloodOff() {
    engine::Prefs::SetInt(kBlood, 0);
}
void GameSave::SlowMotionOn() {
    engine::Prefs::SetInt(kSlowMotion, 1);
}
void GameSave::SlowMotionOff() {
    engine::Prefs::SetInt(kSlowMotion, 0);
}
void GameSave::Rate() {
    engine::Prefs::SetInt(kRating, 1);
}
bool GameSave::IsBloodOn() {
    return engine::Prefs::GetInt(kBlood) == 1;
}
bool GameSave::IsSlowMotion() {
    return engine::Prefs::GetInt(kSlowMotion) == 1;
}
bool GameSave::IsRate() {
    return engine::Prefs::GetInt(kRating) == 1;
}
