/*
 * Keeps the logical playback of one clip and of any number of one-shots over it. Starting either
 * records the current frame and registers the source through Track; the AudioSystem then calls
 * Advance, which moves the positions and ends what has run out.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {

REGISTER_COMPONENT(AudioSource, clip, volume, loop, playOnAwake, mute, pitch);

namespace {
std::int64_t CurrentFrame() {
    return Engine::HasCurrent() ? Engine::Current().TimeData().frameCount : 0;
}
}  // namespace

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    if (!clip) return;
    // Only a paused clip resumes; when just one-shots were paused, the clip starts from 0 and the
    // pause ends for them too.
    if (_paused && _playing) {
        _paused = false;
        return;
    }
    Start(0.f);
}

void AudioSource::PlayDelayed(float delay) {
    if (!clip) return;
    Start(std::max(delay, 0.f));
}

void AudioSource::Start(float delay) {
    _playing = true;
    _paused = false;
    _time = 0.f;
    _delay = delay;
    _startFrame = CurrentFrame();
    ++_playSerial;
    ++_playCount;
    Track();
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!oneShot) return;
    _oneShots.push_back(OneShot{oneShot, volumeScale, 0.f, ++_nextOneShot, CurrentFrame()});
    Track();
}

void AudioSource::Pause() {
    if (!Idle()) _paused = true;
}

void AudioSource::UnPause() {
    _paused = false;
}

void AudioSource::Stop() {
    _playing = false;
    _paused = false;
    _time = 0.f;
    _delay = 0.f;
    _oneShots.clear();
}

void AudioSource::SetTime(float seconds) {
    _time = std::clamp(seconds, 0.f, clip.length());
}

void AudioSource::Track() {
    // Without an engine the source stays untracked, and the next start tries again.
    if (_tracked || !Engine::HasCurrent()) return;
    AudioSystem::Current().Track(*this);
}

void AudioSource::Advance(float dt, std::int64_t frame) {
    if (_paused || dt <= 0.f) return;
    const float rate = std::fabs(pitch);

    for (OneShot& shot : _oneShots)
        if (shot.startFrame != frame) shot.time += dt * rate;
    // A clip of unknown length has length 0, so its one-shot goes at the first Advance that gets
    // this far.
    std::erase_if(_oneShots, [](const OneShot& shot) { return shot.time >= shot.clip.length(); });

    if (!_playing || _startFrame == frame) return;
    if (_delay > 0.f) {
        if (dt <= _delay) {
            _delay -= dt;
            return;
        }
        // Only the time beyond the delay plays, and the delay ignores pitch: dt 0.5 with 0.3 left
        // at pitch 2 moves the clip by 0.4.
        dt -= _delay;
        _delay = 0.f;
    }
    _time += dt * rate;
    const float length = clip.length();
    if (_time < length) return;
    // With length 0 even a looping clip stops, which avoids fmod by zero.
    if (loop && length > 0.f) {
        _time = std::fmod(_time, length);
    } else {
        _playing = false;
        _time = 0.f;
    }
}

}  // namespace engine
