/*
 * Keeps the clock of an effect's playback: PlaySelf and StopSelf switch it, Advance moves it from
 * Update, and Play and Stop can apply the same two calls to the object's children.
 */
#include "engine/anim/ParticleSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace engine {

REGISTER_COMPONENT(ParticleSystem, duration, loop, playOnAwake, unscaledTime);

void ParticleSystem::OnEnable() {
    if (playOnAwake) PlaySelf();
}

// an effect does not survive its object going inactive
void ParticleSystem::OnDisable() {
    StopSelf();
}

void ParticleSystem::Update() {
    Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Advance(float dt) {
    if (!_playing) return;
    _time += dt;
    if (_time < duration) return;
    // A duration of 0 stops even a looping effect, which keeps fmod from dividing by zero.
    if (loop && duration > 0.f) {
        // The overshoot is kept: with a duration of 5, a time of 5.2 goes on at 0.2.
        _time = std::fmod(_time, duration);
    } else {
        StopSelf();
    }
}

// _playCount rises only on a real start; neither a loop nor a repeated call counts.
void ParticleSystem::PlaySelf() {
    if (_playing || !isActiveAndEnabled()) return;
    _playing = true;
    _time = 0.f;
    ++_playCount;
}

void ParticleSystem::StopSelf() {
    _playing = false;
    _time = 0.f;
}

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) {
        PlaySelf();
        return;
    }
    for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>()) ps->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren) {
    if (!withChildren) {
        StopSelf();
        return;
    }
    for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true)) ps->StopSelf();
}

}  // namespace engine
