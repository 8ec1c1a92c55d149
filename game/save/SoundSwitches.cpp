#include "game/save/SoundSwitches.h"

#include "engine/store/SettingsStore.h"
#include "game/foundation/SoundManager.h"

// The keys and the on rule belong to the sound manager; these are its switches for code
// that runs where no manager exists (the save record's first start).
namespace SoundSwitches {

using Pellan::SoundManager;

void MusicOn() {
    SoundManager::MusicOn();
}
// stores the switch only: there is no manager here whose music could be stopped
void MusicOff() {
    engine::Prefs::SetInt(SoundManager::MUSIC_KEY, 0);
}
bool IsMusicOn() {
    return SoundManager::IsMusicOn();
}
void SoundOn() {
    SoundManager::SoundOn();
}
void SoundOff() {
    SoundManager::SoundOff();
}
bool IsSoundOn() {
    return SoundManager::IsSoundOn();
}
void VibrationOn() {
    SoundManager::VibrationOn();
}
void VibrationOff() {
    SoundManager::VibrationOff();
}
bool IsVibrationOn() {
    return SoundManager::IsVibrationOn();
}

}  // namespace SoundSwitches
