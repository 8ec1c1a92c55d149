#include "game/save/SoundSwitches.h"

#include "engine/store/SettingsStore.h"

namespace SoundSwitches {
namespace {

constexpr const char* kMusic = "music";
constexpr const char* kSound = "sound";
constexpr const char* kVibration = "vibration";

bool IsOn(const char* key) {
    return engine::Prefs::GetInt(key) == 1;
}

}  // namespace

void MusicOn() {
    engine::Prefs::SetInt(kMusic, 1);
}
void MusicOff() {
    engine::Prefs::SetInt(kMusic, 0);
}
bool IsMusicOn() {
    return IsOn(kMusic);
}
void SoundOn() {
    engine::Prefs::SetInt(kSound, 1);
}
void SoundOff() {
    engine::Prefs::SetInt(kSound, 0);
}
bool IsSoundOn() {
    return IsOn(kSound);
}
void VibrationOn() {
    engine::Prefs::SetInt(kVibration, 1);
}
void VibrationOff() {
    engine::Prefs::SetInt(kVibration, 0);
}
bool IsVibrationOn() {
    return IsOn(kVibration);
}

}  // namespace SoundSwitches
