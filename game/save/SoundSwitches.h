#pragma once

// The player's three sound switches, kept in the stored settings under "music", "sound" and
// "vibration". A stored 1 means on; any other value, or none, means off.
// They are the sound manager's switches (Pellan::SoundManager owns the keys), reachable
// without a manager; the save record's first start turns music and sound on through them.
namespace SoundSwitches {

void MusicOn();
void MusicOff();
bool IsMusicOn();
void SoundOn();
void SoundOff();
bool IsSoundOn();
void VibrationOn();
void VibrationOff();
bool IsVibrationOn();

}  // namespace SoundSwitches
