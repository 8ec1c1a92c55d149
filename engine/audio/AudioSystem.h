#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

class AudioSource;

// Keeps every playing AudioSource's logical state in game time, after every Update (frame
// step 4), and, once OpenOutput succeeded, mirrors it onto the mixer: each clip and each
// one-shot on a mixer channel of its own, paused, resumed, restarted, stopped and given its
// volume as the source says. A source's output follows its state within one frame.
//
// Install one with Engine::AddSystem; when none is installed, the first source that plays
// installs a shared one in the current engine.
class AudioSystem final : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The system of the current engine (installing the shared one when there is none).
    static AudioSystem& Current();

    // Opens the sound device through the mixer. With no usable device (no sound card, as on
    // build machines) it falls back to SDL's silent "dummy" driver, so the output path still
    // runs. Returns whether output is open; false means logical playback only.
    bool OpenOutput();
    void CloseOutput();
    bool OutputOpen() const;
    // The SDL audio driver in use ("dummy", "pulseaudio", ...), empty while output is closed.
    std::string OutputDriver() const;
    // Mixer channels this system is playing right now, paused ones included (0 while output
    // is closed), and of those the paused ones.
    int ActiveVoiceCount() const;
    int PausedVoiceCount() const;
    // Sources that are playing, paused or waiting for their output to end.
    std::size_t TrackedCount() const;

    // Pauses (true) or resumes all sound at once, as a phone does to a game under a
    // full-screen advertisement: while paused no source's playback moves on, whatever the
    // time scale, and the mixer's channels are paused, those started meanwhile too. Each
    // source keeps its own pause and play state, so resuming brings back just what was
    // playing, where it was.
    void SetPaused(bool paused);
    bool Paused() const;

    void AfterUpdate(float dt) override;
    void OnComponentDestroyed(Component& component) override;
    // Forgets every source and silences the output (a new engine's first use).
    void Clear();

private:
    friend class AudioSource;
    void Track(AudioSource& source);

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
