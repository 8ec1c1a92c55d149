#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// Plays clips. The playing state is logical and kept by the AudioSystem in game time (the
// frame's scaled time, from the frame after the call that started it): a clip plays for its
// length (divided by |pitch|), then a looping source starts over and any other stops. When
// the system has an output device the same state is heard through the mixer; without one
// (tests, headless runs) nothing else changes.
class AudioSource : public Component {
public:
    AudioClip clip;
    // 0..1; changes take effect while playing
    float volume = 1.f;
    bool loop = false;
    // plays `clip` each time the source becomes enabled on an active object
    bool playOnAwake = true;
    // silences the output; the logical state goes on as if heard
    bool mute = false;
    // playback rate (the mixer plays at the normal rate whatever its value)
    float pitch = 1.f;

    void OnEnable() override;
    // a source does not outlive its object going inactive
    void OnDisable() override;

    // Starts `clip` from its beginning; a paused source resumes where it was instead.
    // Without a clip nothing happens.
    void Play();
    // Starts `clip` from its beginning `delay` seconds from now; isPlaying holds meanwhile.
    void PlayDelayed(float delay);
    // Plays `oneShot` once over whatever the source plays, without touching `clip`; Stop
    // and Pause act on it too.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.f);
    void Pause();
    void UnPause();
    // Ends the clip and every one-shot; the position goes back to 0.
    void Stop();

    // Playing (or waiting out a delay) the clip, or a one-shot, and not paused.
    bool isPlaying() const { return (_playing || !_oneShots.empty()) && !_paused; }
    bool isPaused() const { return _paused; }
    // Position in the clip in seconds (0 while waiting out a delay or when stopped).
    float time() const { return _time; }
    void SetTime(float seconds);
    int OneShotCount() const { return static_cast<int>(_oneShots.size()); }
    // How many times the clip was started (tests check that a call started nothing).
    int PlayCount() const { return _playCount; }

private:
    friend class AudioSystem;
    struct OneShot {
        AudioClip clip;
        float volumeScale = 1.f;
        float time = 0.f;
        std::uint64_t id = 0;
        std::int64_t startFrame = 0;
    };

    void Start(float delay);
    void Track();
    // Moves playback on by `dt` seconds of game time; what started in frame `frame` waits.
    void Advance(float dt, std::int64_t frame);
    bool Idle() const { return !_playing && _oneShots.empty(); }

    bool _playing = false;  // the clip: started and not ended or stopped
    bool _paused = false;
    float _time = 0.f;
    float _delay = 0.f;
    std::int64_t _startFrame = 0;
    std::uint64_t _playSerial = 0;  // changes with every start, so the mixer restarts its voice
    std::uint64_t _nextOneShot = 0;
    int _playCount = 0;
    bool _tracked = false;
    std::vector<OneShot> _oneShots;
};

}  // namespace engine
