/*
 * Finds clips by name and plays them, with each kind of output gated by a switch read from the
 * stored settings. Music keeps one child source per clip in musicList: PlayMusic reuses it when
 * the name is found there and creates it otherwise. Effects borrow a source through SpawnEffect,
 * set it up, start it, then schedule its return to the pool. The switches are read when a call
 * arrives, so turning sound off does not stop effects already started.
 */
#include "game/foundation/SoundManager.h"

#include <string>

#include "engine/audio/Haptics.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/store/SettingsStore.h"
#include "game/foundation/PoolUtils.h"

namespace Pellan {

REGISTER_COMPONENT(SoundManager, volume, volumeMusic, debugLevel, musics, sounds, musicList);

namespace {
// glm takes w first here, so this is the identity rotation.
const glm::quat kNoRotation{1.f, 0.f, 0.f, 0.f};

bool IsOn(const char* key) {
    return engine::Prefs::GetInt(key) == 1;
}
}  // namespace

SoundManager* SoundManager::Instance() {
    // The reference is static and shared by all managers; once it no longer yields an object, the
    // search below fills it again.
    if (SoundManager* remembered = ins.Get()) return remembered;
    if (!engine::Engine::HasCurrent()) return nullptr;
    SoundManager* found = engine::FindObjectOfType<SoundManager>();
    ins.Reset(found);
    return found;
}

// --- music ---

void SoundManager::PlayMusic(std::string_view musicName) {
    PlayMusic(musicName, volumeMusic, false);
}

void SoundManager::PlayMusic(std::string_view musicName, float volume) {
    PlayMusic(musicName, volume, false);
}

// With "a" playing, a call for "b" stops "a" and adds a child source for "b". A later call for "a"
// stops "b" and starts the source of "a" again, so the list stays at two entries.
void SoundManager::PlayMusic(std::string_view musicName, float volume, bool isReload) {
    if (!IsMusicOn()) {
        Notice("Is Music Off : ", musicName);
        return;
    }
    // Must come before StopAllMusic, otherwise asking for the current music again would cut it off
    // and restart it.
    if (IsMusicPlay(musicName)) return;
    const engine::AudioClip* clip = FindMusicClip(musicName);
    if (!clip) return;
    // Stopped sources stay in musicList, ready to be found and started again below.
    if (!musicList.empty() && !isReload) StopAllMusic();

    if (engine::AudioSource* source = FindMusicSource(musicName)) {
        if (source->isPlaying()) return;
        source->Play();
        source->volume = volume;
        source->loop = true;
        return;
    }
    // The object's name is the lookup key: FindMusicSource compares it with the music name.
    // Renaming the child would hide its source and make the next PlayMusic create a second one.
    engine::GameObject& holder = engine::GameObject::Create(clip->name);
    holder.transform().SetParent(&transform(), false);
    auto& source = holder.AddComponent<engine::AudioSource>();
    // the manager decides when music plays, not the holder's activation
    source.playOnAwake = false;
    source.clip = *clip;
    source.loop = true;
    source.volume = volumeMusic;
    source.Play();
    musicList.emplace_back(source);
}

bool SoundManager::IsMusicPlay(std::string_view music) const {
    const engine::AudioSource* source = FindMusicSource(music);
    return source && source->isPlaying();
}

void SoundManager::ReplayMusic(std::string_view music) {
    if (!IsMusicOn()) return;
    engine::AudioSource* source = FindMusicSource(music);
    if (source && !source->isPlaying()) source->Play();
}

void SoundManager::PlayContinue(std::string_view music) {
    ReplayMusic(music);
}

void SoundManager::StopMusic(std::string_view music) {
    if (engine::AudioSource* source = FindMusicSource(music)) source->Stop();
}

// Entries whose source no longer exists are skipped but stay in the list.
void SoundManager::StopAllMusic() {
    for (const auto& ref : musicList)
        if (engine::AudioSource* source = ref.Get()) source->Stop();
}

// --- switches ---

void SoundManager::MusicOn() {
    engine::Prefs::SetInt(MUSIC_KEY, 1);
}

void SoundManager::MusicOff() {
    StopAllMusic();
    engine::Prefs::SetInt(MUSIC_KEY, 0);
}

// Read from the settings at each call, so there is no cached copy to keep in step with MusicOn and
// MusicOff.
bool SoundManager::IsMusicOn() {
    return IsOn(MUSIC_KEY);
}
void SoundManager::SoundOn() {
    engine::Prefs::SetInt(SOUND_KEY, 1);
}
void SoundManager::SoundOff() {
    engine::Prefs::SetInt(SOUND_KEY, 0);
}
bool SoundManager::IsSoundOn() {
    return IsOn(SOUND_KEY);
}
void SoundManager::VibrationOn() {
    engine::Prefs::SetInt(VIBRATION_KEY, 1);
}
void SoundManager::VibrationOff() {
    engine::Prefs::SetInt(VIBRATION_KEY, 0);
}
bool SoundManager::IsVibrationOn() {
    return IsOn(VIBRATION_KEY);
}

// --- effects ---

void SoundManager::PlaySound(std::string_view soundName) {
    PlaySound(soundName, volume);
}

void SoundManager::PlaySound(std::string_view soundName, float vol) {
    if (!IsSoundOn()) {
        Notice("Is Sound Off : ", soundName);
        return;
    }
    const engine::AudioClip* clip = GetAudioClipByName(soundName);
    if (!clip) return;
    engine::AudioSource* source = SpawnEffect(*clip, glm::vec3(0.f));
    if (!source) return;
    // Volume and clip are set at each use because a pooled source may still carry those of an
    // earlier effect.
    source->volume = vol;
    source->clip = *clip;
    source->Play();
    // Counted from now: a clip of 1.2 s goes back after 1.35 s. A shorter time would return the
    // source while it is still sounding.
    PoolUtils::DespawnSound(source->transform(), clip->length() + RETURN_MARGIN);
}

// The switch is checked now, not when the sound begins, so SoundOff during the delay does not
// cancel it.
void SoundManager::PlaySoundDelay(std::string_view soundName, float delay) {
    if (!IsSoundOn()) {
        Notice("Is Sound Off : ", soundName);
        return;
    }
    const engine::AudioClip* clip = GetAudioClipByName(soundName);
    if (!clip) return;
    engine::AudioSource* source = SpawnEffect(*clip, glm::vec3(0.f));
    if (!source) return;
    source->clip = *clip;
    source->PlayDelayed(delay);
    // The delay counts towards the source's time out of the pool: a 1.2 s clip delayed by 0.5 s
    // goes back after 1.85 s.
    PoolUtils::DespawnSound(source->transform(), clip->length() + delay + RETURN_MARGIN);
}

void SoundManager::PlaySoundAtPosition(std::string_view soundName, const glm::vec3& pos, float volume) {
    if (!IsSoundOn()) return;
    const engine::AudioClip* clip = GetAudioClipByName(soundName);
    if (!clip) return;
    engine::AudioSource* source = SpawnEffect(*clip, pos);
    if (!source) return;
    source->volume = volume;
    source->clip = *clip;
    source->Play();
    PoolUtils::DespawnSound(source->transform(), clip->length() + RETURN_MARGIN);
}

void SoundManager::PlaySoundOneShot(engine::AudioSource& audioSource, const engine::AudioClip& clip) {
    if (IsSoundOn()) audioSource.PlayOneShot(clip);
}

void SoundManager::PlayVibration() {
    if (IsVibrationOn()) engine::Haptics::Vibrate(VIBRATION_MS);
}

// The result points into `sounds`, so it must not be kept across a change to that list. The
// comparison is case-sensitive.
const engine::AudioClip* SoundManager::GetAudioClipByName(std::string_view name) const {
    for (const engine::AudioClip& clip : sounds)
        if (clip.name == name) return &clip;
    return nullptr;
}

// --- helpers ---

const engine::AudioClip* SoundManager::FindMusicClip(std::string_view name) const {
    for (const engine::AudioClip& clip : musics)
        if (clip.name == name) return &clip;
    return nullptr;
}

// Returns the first living source whose object bears the name, playing or not; callers that care
// check isPlaying themselves.
engine::AudioSource* SoundManager::FindMusicSource(std::string_view name) const {
    for (const auto& ref : musicList) {
        engine::AudioSource* source = ref.Get();
        if (source && source->gameObject().name() == name) return source;
    }
    return nullptr;
}

// On success the caller owns the return to the pool and must schedule DespawnSound. On null the
// copy has already been given back, so callers just leave.
engine::AudioSource* SoundManager::SpawnEffect(const engine::AudioClip& clip, const glm::vec3& position) {
    engine::Transform& instance = PoolUtils::SpawnSound(SOUND_POOL_TEMPLATE, position, kNoRotation);
    auto* source = instance.gameObject().GetComponent<engine::AudioSource>();
    if (!source) {
        // a template without a source could never be heard; give the copy back at once
        engine::Log::Error("[SoundManager.class] - the sound pool's \"" + std::string(SOUND_POOL_TEMPLATE) +
                           "\" has no audio source; \"" + clip.name + "\" not played");
        PoolUtils::DespawnSound(instance);
    }
    return source;
}

void SoundManager::Notice(std::string_view what, std::string_view name) const {
    if (debugLevel) engine::Log::Info("[SoundManager.class] - " + std::string(what) + std::string(name));
}

// The callback is held by value in the coroutine, so it outlives the call that passed it; an empty
// one is skipped after the wait.
engine::Routine SoundManager::WaitThen(float seconds, std::function<void()> callback) {
    co_await engine::WaitForSeconds(seconds);
    if (callback) callback();
}

}  // namespace Pellan
