/*
 * Drives every tracked AudioSource and, when an output is open, makes the mixer follow. Each
 * AfterUpdate first advances the sources' logical state, then Sync compares that state with the
 * voices held for the source and starts, halts, pauses or re-levels mixer channels, and last the
 * sources with nothing left to do are dropped. Control runs one way: what the mixer does never
 * changes a source. Nearly all state sits in Impl; the mixer functions and the owner of the output
 * are shared by the process.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {
namespace {

// SDL2_mixer's functions, once the sound output has been opened; nothing calls the mixer
// before that.
const MixerLibrary* gMix = nullptr;

// Needs gMix, which stays set once found. The chunks still have to be freed before the mixer is
// closed, as CloseOutput does.
struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { gMix->FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

// The mixer is one per process; the system that opened it owns it.
const AudioSystem* gOutputOwner = nullptr;

constexpr int kFirstChannels = 32;

// Maps 0..1 to the mixer's whole-number range and clamps what lies outside: 0.5 becomes 64 of 128.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

struct AudioSystem::Impl {
    // The mixer's side of one sound. A channel of -1 with `started` set means it was tried but has
    // no channel.
    struct Voice {
        int channel = -1;
        std::uint64_t serial = 0;  // play serial of the clip, or id of the one-shot
        bool started = false;      // tried once; a clip that cannot load is not tried every frame
    };
    struct Voices {
        Voice main;
        std::vector<Voice> shots;
    };
    // The raw address outlives the object on purpose: once `ref` is empty it is still the key
    // under which the voices are found. It is compared, not dereferenced.
    struct Tracked {
        Ref<AudioSource> ref;
        AudioSource* raw = nullptr;
    };

    std::vector<Tracked> tracked;
    bool paused = false;  // all sound, over each source's own state

    // --- output ---
    bool open = false;
    std::string driver;
    // Owns the loaded sounds. They stay until CloseOutput, so clips that share a file share one
    // chunk and channels can keep using it.
    std::map<std::string, ChunkPtr> chunks;  // by file
    std::set<std::string> unloadable;
    // Indexed by mixer channel. Begin sets an entry and Halt clears it, so a sound that has run
    // out keeps its channel reserved until its voice is halted.
    std::vector<bool> channelBusy;
    std::unordered_map<const AudioSource*, Voices> voices;

    Mix_Chunk* Chunk(const AudioClip& clip) {
        const std::filesystem::path file = clip.file();
        if (file.empty()) return nullptr;
        const std::string key = file.string();
        if (auto it = chunks.find(key); it != chunks.end()) return it->second.get();
        if (unloadable.contains(key)) return nullptr;
        // The last argument 1 makes the mixer close the SDL stream itself, whether or not loading
        // succeeds.
        ChunkPtr chunk(gMix->LoadWAV_RW(SDL_RWFromFile(key.c_str(), "rb"), 1));
        if (!chunk) {
            Log::Error("AudioSystem: cannot load the sound of clip \"" + clip.name + "\": " + Mix_GetError());
            unloadable.insert(key);
            return nullptr;
        }
        return chunks.emplace(key, std::move(chunk)).first->second.get();
    }

    // Returns the lowest free channel, growing the mixer by 16 when none is left: with 32 busy it
    // asks for 48 and returns 32. The result is -1 if the mixer grants no more.
    int FreeChannel() {
        for (std::size_t i = 0; i < channelBusy.size(); ++i)
            if (!channelBusy[i]) return static_cast<int>(i);
        const int grown = gMix->AllocateChannels(static_cast<int>(channelBusy.size()) + 16);
        channelBusy.resize(static_cast<std::size_t>(grown), false);
        for (std::size_t i = 0; i < channelBusy.size(); ++i)
            if (!channelBusy[i]) return static_cast<int>(i);
        return -1;
    }

    void Begin(Voice& voice, std::uint64_t serial, const AudioClip& clip, bool loop) {
        // Has to come first: Halt resets the whole voice and would wipe the serial and `started`
        // set below.
        Halt(voice);
        voice.serial = serial;
        // Set before anything can fail, so Sync does not retry a silent voice every frame.
        voice.started = true;
        Mix_Chunk* chunk = Chunk(clip);
        if (!chunk) return;
        const int channel = FreeChannel();
        if (channel < 0) return;
        // -1 loops repeats without end, 0 plays once; the final -1 sets no time limit.
        if (gMix->PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) {
            Log::Error(std::string("AudioSystem: cannot play: ") + Mix_GetError());
            return;
        }
        channelBusy[static_cast<std::size_t>(channel)] = true;
        voice.channel = channel;
    }

    void Halt(Voice& voice) {
        if (voice.channel >= 0) {
            gMix->HaltChannel(voice.channel);
            channelBusy[static_cast<std::size_t>(voice.channel)] = false;
        }
        voice = Voice{};
    }

    void HaltAll(Voices& v) {
        Halt(v.main);
        for (Voice& shot : v.shots) Halt(shot);
        v.shots.clear();
    }

    void Forget(const AudioSource* source) {
        auto it = voices.find(source);
        if (it == voices.end()) return;
        HaltAll(it->second);
        voices.erase(it);
    }

    static void Follow(int channel, bool paused, float volume) {
        if (channel < 0) return;
        // Pause and resume are sent only on a change, while the volume is sent on each call so
        // that level changes are heard during playback.
        if (paused && !gMix->Paused(channel)) gMix->Pause(channel);
        if (!paused && gMix->Paused(channel)) gMix->Resume(channel);
        gMix->Volume(channel, MixVolume(volume));
    }

    // Brings the mixer in line with the source's logical state.
    void Sync(const AudioSource& s) {
        // Creates the entry if there is none; the last line of Sync removes it again when it
        // stayed unused.
        Voices& v = voices[&s];
        const float level = s.mute ? 0.f : std::clamp(s.volume, 0.f, 1.f) * AudioListener::volume();
        const bool silent = s._paused || paused;

        // A delayed clip counts as playing but gets no voice until Advance has used up the delay.
        const bool clipSounds = s._playing && s._delay <= 0.f;
        if (!clipSounds) {
            Halt(v.main);
        } else if (!v.main.started || v.main.serial != s._playSerial) {
            Begin(v.main, s._playSerial, s.clip, s.loop);
        } else if (v.main.channel >= 0 && !silent && s.loop && !gMix->Playing(v.main.channel)) {
            // looping was switched on after the clip started once
            Begin(v.main, s._playSerial, s.clip, true);
        }
        Follow(v.main.channel, silent, level);

        // Halts the voices whose one-shot has ended or was cleared by Stop. This runs before new
        // ones begin, so their channels can be reused at once.
        std::erase_if(v.shots, [&](Voice& voice) {
            const bool live = std::any_of(s._oneShots.begin(), s._oneShots.end(),
                                          [&](const AudioSource::OneShot& shot) { return shot.id == voice.serial; });
            if (!live) Halt(voice);
            return !live;
        });
        for (const AudioSource::OneShot& shot : s._oneShots) {
            auto it = std::find_if(v.shots.begin(), v.shots.end(),
                                   [&](const Voice& voice) { return voice.serial == shot.id; });
            if (it == v.shots.end()) {
                v.shots.emplace_back();
                Begin(v.shots.back(), shot.id, shot.clip, false);
                it = std::prev(v.shots.end());
            }
            // A scale above 1 can lift a quiet source, but MixVolume caps the product: level 0.4
            // with scale 2 gives 0.8, and scale 5 gives full volume.
            Follow(it->channel, silent, level * std::max(shot.volumeScale, 0.f));
        }
        // Must stay the last step, since erasing the entry invalidates `v`. AfterUpdate takes a
        // missing entry as a sign that the source may be dropped.
        if (!v.main.started && v.shots.empty()) voices.erase(&s);
    }

    bool HasVoices(const AudioSource& s) const { return voices.contains(&s); }

    void SilenceAll() {
        for (auto& [source, v] : voices) HaltAll(v);
        voices.clear();
    }
};

AudioSystem::AudioSystem() : _impl(std::make_unique<Impl>()) {}

// The shared system is a static and can outlive the engine, hence the check. The output closes
// while _impl still exists.
AudioSystem::~AudioSystem() {
    if (Engine::HasCurrent()) Engine::Current().RemoveSystem(*this);
    CloseOutput();
}

AudioSystem& AudioSystem::Current() {
    Engine& engine = Engine::Current();
    if (auto* installed = engine.FindSystem<AudioSystem>()) return *installed;
    // One engine exists at a time, so a shared system missing from the current one was left
    // by an earlier engine: the sources it knew are gone.
    static AudioSystem shared;
    shared.Clear();
    engine.AddSystem(shared);
    return shared;
}

// Does not look for duplicates; AudioSource::Track calls it only while _tracked is false.
void AudioSystem::Track(AudioSource& source) {
    source._tracked = true;
    _impl->tracked.push_back(Impl::Tracked{Ref<AudioSource>(source), &source});
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == _impl->paused) return;
    _impl->paused = paused;
    // At once, not at the next frame: a host may stop running frames right after.
    if (!_impl->open) return;
    for (const Impl::Tracked& t : _impl->tracked)
        if (AudioSource* s = t.ref.Get()) _impl->Sync(*s);
}

bool AudioSystem::Paused() const {
    return _impl->paused;
}

void AudioSystem::AfterUpdate(float dt) {
    // With 0 seconds Advance returns at once, so positions and delays freeze, yet sources stopped
    // meanwhile are still silenced and dropped below.
    if (_impl->paused) dt = 0.f;
    const std::int64_t frame = Engine::Current().TimeData().frameCount;
    // index loop: a source's state may not start others, but be safe against growth
    for (std::size_t i = 0; i < _impl->tracked.size(); ++i) {
        if (AudioSource* s = _impl->tracked[i].ref.Get()) s->Advance(dt, frame);
    }
    if (_impl->open) {
        for (const Impl::Tracked& t : _impl->tracked)
            if (AudioSource* s = t.ref.Get()) _impl->Sync(*s);
    }
    // Comes after Sync, which has already halted the voices of idle sources, so a source that just
    // ended leaves in the same frame.
    std::erase_if(_impl->tracked, [this](const Impl::Tracked& t) {
        AudioSource* s = t.ref.Get();
        if (!s) {
            // The object is gone, so its voices are found by address; a new source at that address
            // would otherwise inherit them.
            _impl->Forget(t.raw);
            return true;
        }
        if (!s->Idle() || _impl->HasVoices(*s)) return false;
        // Lets the next start register the source again.
        s->_tracked = false;
        return true;
    });
}

void AudioSystem::OnComponentDestroyed(Component& component) {
    auto* source = dynamic_cast<AudioSource*>(&component);
    if (!source) return;
    _impl->Forget(source);
    // Matches by address, so it does not depend on whether the reference still resolves during
    // destruction.
    std::erase_if(_impl->tracked, [source](const Impl::Tracked& t) { return t.raw == source; });
    source->_tracked = false;
}

// Drops all sources and their voices but leaves the pause flag, the open output and the loaded
// chunks as they are.
void AudioSystem::Clear() {
    _impl->SilenceAll();
    for (const Impl::Tracked& t : _impl->tracked)
        if (AudioSource* s = t.ref.Get()) s->_tracked = false;
    _impl->tracked.clear();
}

std::size_t AudioSystem::TrackedCount() const {
    return _impl->tracked.size();
}

// --- output ---

bool AudioSystem::OpenOutput() {
    Impl& impl = *_impl;
    if (impl.open) return true;
    // A second system is refused, because closing either one would shut the mixer down for both.
    if (gOutputOwner) {
        Log::Error("AudioSystem: the sound output is already open in another audio system");
        return false;
    }
    std::string missing;
    if (!gMix) gMix = MixerLibrary::Get(missing);
    if (!gMix) {
        Log::Error("AudioSystem: cannot open the sound output: " + missing);
        return false;
    }
    auto openMixer = [] { return gMix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0; };

    bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    bool opened = started && openMixer();
    if (!opened) {
        // No sound card: SDL's silent driver keeps the whole output path running. The mixer
        // asks whether the audio subsystem is up, so it stays counted as started throughout.
        Log::Info(std::string("AudioSystem: no sound device (") + SDL_GetError() + "), using the silent driver");
        // The subsystem is up but the device would not open, so only the driver is swapped.
        // SDL_AudioQuit leaves the subsystem's count alone, and the single SDL_QuitSubSystem later
        // still balances it.
        if (started) {
            SDL_AudioQuit();
            opened = SDL_AudioInit("dummy") == 0 && openMixer();
        } else {
            // an override, or a bad SDL_AUDIODRIVER in the environment would win
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
            // The override is needed only for the call above; later audio starts choose their
            // driver normally again.
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
            opened = started && openMixer();
        }
    }
    if (!opened) {
        Log::Error(std::string("AudioSystem: cannot open the sound output: ") + Mix_GetError());
        // Undone only if the subsystem was really started, to keep SDL's count even.
        if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    gMix->Init(MIX_INIT_OGG);  // WAV needs no decoder; without Ogg support only .ogg clips stay silent
    // Sized by the mixer's answer rather than the number asked for, so each index is a channel
    // that exists.
    impl.channelBusy.assign(static_cast<std::size_t>(gMix->AllocateChannels(kFirstChannels)), false);
    const char* driver = SDL_GetCurrentAudioDriver();
    impl.driver = driver ? driver : "";
    impl.open = true;
    gOutputOwner = this;
    return true;
}

void AudioSystem::CloseOutput() {
    Impl& impl = *_impl;
    if (!impl.open) return;
    // The order matters: channels are halted before their chunks are freed, and the chunks are
    // freed while the mixer is still open.
    impl.SilenceAll();
    impl.chunks.clear();
    impl.unloadable.clear();
    impl.channelBusy.clear();
    gMix->CloseAudio();
    gMix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    impl.open = false;
    impl.driver.clear();
    gOutputOwner = nullptr;
}

bool AudioSystem::OutputOpen() const {
    return _impl->open;
}

std::string AudioSystem::OutputDriver() const {
    return _impl->driver;
}

int AudioSystem::ActiveVoiceCount() const {
    if (!_impl->open) return 0;
    int count = 0;
    // A reserved channel may have run out already, so the mixer is asked as well. Paused channels
    // still count as playing.
    for (std::size_t i = 0; i < _impl->channelBusy.size(); ++i)
        if (_impl->channelBusy[i] && gMix->Playing(static_cast<int>(i))) ++count;
    return count;
}

int AudioSystem::PausedVoiceCount() const {
    if (!_impl->open) return 0;
    int count = 0;
    for (std::size_t i = 0; i < _impl->channelBusy.size(); ++i)
        if (_impl->channelBusy[i] && gMix->Playing(static_cast<int>(i)) && gMix->Paused(static_cast<int>(i))) ++count;
    return count;
}

}  // namespace engine
