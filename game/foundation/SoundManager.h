#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Pellan {

// Plays every effect and the menu music by clip name, and owns the player's three switches
// in the stored settings ("music", "sound", "vibration"; a stored 1 is on, anything else or
// nothing is off).
//
// Effects play on sources of the sound pool (template "sound_pool" of "Pool_Sound"), each
// returned to the pool 0.15 s after its clip ends. Music plays on long-lived looping sources,
// one per music clip, on children of the manager's object named after the clip; only one
// music plays at a time unless a reload asks otherwise.
class SoundManager : public engine::Component {
public:
    static constexpr const char* MUSIC_KEY = "music";
    static constexpr const char* SOUND_KEY = "sound";
    static constexpr const char* VIBRATION_KEY = "vibration";
    static constexpr const char* SOUND_POOL_TEMPLATE = "sound_pool";
    // how long after its clip ends a pooled effect source goes back
    static constexpr float RETURN_MARGIN = 0.15f;
    static constexpr int VIBRATION_MS = 100;

    // the manager found last (see Instance)
    static inline engine::Ref<SoundManager> ins;

    float volume = 1.f;
    // for music played without a volume, and for every newly made music source
    float volumeMusic = 1.f;
    // writes the switched-off notices to the log
    bool debugLevel = false;
    std::vector<engine::AudioClip> musics;
    std::vector<engine::AudioClip> sounds;
    // one source per music started so far, each on a child object bearing the clip's name
    std::vector<engine::Ref<engine::AudioSource>> musicList;

    // The remembered manager while it exists, else the first active one of the loaded scenes
    // (remembered from then on); nullptr when there is none. It never makes one: every scene
    // that plays sound holds its own manager with its clip lists.
    static SoundManager* Instance();

    // --- music ---
    void PlayMusic(std::string_view musicName);
    void PlayMusic(std::string_view musicName, float volume);
    // Starts `musicName` looping. A music already playing is left as it is; any other stops
    // first unless `isReload`. A name no clip of `musics` carries does nothing.
    void PlayMusic(std::string_view musicName, float volume, bool isReload);
    bool IsMusicPlay(std::string_view music) const;
    // With music on, starts the source of `music` again when it exists and is not playing.
    void ReplayMusic(std::string_view music);
    void PlayContinue(std::string_view music);
    // Whatever the switch.
    void StopMusic(std::string_view music);
    void StopAllMusic();

    // --- switches ---
    // Turning music on starts nothing: the caller starts what should play.
    static void MusicOn();
    void MusicOff();
    static bool IsMusicOn();
    static void SoundOn();
    static void SoundOff();
    static bool IsSoundOn();
    static void VibrationOn();
    static void VibrationOff();
    static bool IsVibrationOn();

    // --- effects ---
    void PlaySound(std::string_view soundName);
    void PlaySound(std::string_view soundName, float vol);
    // Starts `delay` seconds later at the pooled source's last volume.
    void PlaySoundDelay(std::string_view soundName, float delay);
    // Like PlaySound with the source at `pos`; no notice when effects are off.
    void PlaySoundAtPosition(std::string_view soundName, const glm::vec3& pos, float volume);
    // With effects on, plays `clip` once on the caller's own source, over what it plays.
    void PlaySoundOneShot(engine::AudioSource& audioSource, const engine::AudioClip& clip);
    void PlayVibration();
    // The first clip of `sounds` named exactly `name`, or nullptr.
    const engine::AudioClip* GetAudioClipByName(std::string_view name) const;

private:
    const engine::AudioClip* FindMusicClip(std::string_view name) const;
    engine::AudioSource* FindMusicSource(std::string_view name) const;
    // a spawned effect source with `clip` set, or nullptr (the pool's template has no source)
    engine::AudioSource* SpawnEffect(const engine::AudioClip& clip, const glm::vec3& position);
    void Notice(std::string_view what, std::string_view name) const;
    engine::Routine WaitThen(float seconds, std::function<void()> callback);
};

}  // namespace Pellan
