#pragma once

#include "engine/core/Component.h"

namespace engine {

// A particle effect's playback: it plays for `duration` seconds of game time, then stops
// unless it loops. Only the playback state lives here; drawing reads it.
class ParticleSystem : public Component {
public:
    float duration = 5.f;
    bool loop = true;
    // starts playing each time the object becomes active
    bool playOnAwake = true;
    bool unscaledTime = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Starts this effect (and with `withChildren` every effect below it on active objects).
    // An effect already playing goes on; one on an inactive object cannot play.
    void Play(bool withChildren = true);
    // Ends playback at once.
    void Stop(bool withChildren = true);

    bool isPlaying() const { return _playing; }
    bool isStopped() const { return !_playing; }
    // seconds since playback started, within the current loop
    float time() const { return _time; }
    // how many times playback started (tests and the drawing use it)
    int PlayCount() const { return _playCount; }

    // Moves playback on by `dt` seconds (Update calls it with the frame's time).
    void Advance(float dt);

private:
    void PlaySelf();
    void StopSelf();

    bool _playing = false;
    float _time = 0.f;
    int _playCount = 0;
};

}  // namespace engine
