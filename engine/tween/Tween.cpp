/*
 * Forwards each handle call to the shared tween state, after Live() has checked that the tween can
 * still be used. The handle holds only a weak reference, so keeping one neither prolongs the tween
 * nor stops it. Setters merely store values that TweenCore reads as it advances, and return the
 * handle for chaining even when the tween is dead.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Object.h"

namespace engine {

// A tween whose target is gone is marked killed here without running OnKill. The returned shared
// pointer keeps the state alive for the length of the caller's work.
std::shared_ptr<detail::TweenCore> Tween::Live() const {
    auto core = _core.lock();
    if (!core || core->killed) return nullptr;
    if (core->TargetGone()) {
        core->killed = true;
        return nullptr;
    }
    return core;
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}

bool Tween::IsPlaying() const {
    auto core = Live();
    return core && !core->paused;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto core = Live()) {
        core->ease = ease;
        // A custom ease wins over the named one in TweenCore::Eased, so it has to be cleared.
        core->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    // The lambda owns a copy of the curve, so the caller's may change or go away.
    return SetEase([curve](float t) { return curve.EvaluateEase(t); });
}

Tween& Tween::SetEase(std::function<float(float)> ease) {
    if (auto core = Live()) core->customEase = std::move(ease);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto core = Live()) {
        // Stored as -1 or at least 1: -5 becomes -1, and 0 becomes 1.
        core->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto core = Live()) core->delay = seconds > 0.f ? seconds : 0.f;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (auto core = Live()) core->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto core = Live()) core->relative = relative;
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    if (auto core = Live()) {
        core->target = &target;
        core->targetToken = target.Token();
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (auto core = Live()) core->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto core = Live()) core->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (auto core = Live()) core->onStepComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto core = Live()) core->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (auto core = Live()) core->onKill = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto core = Live()) core->Kill(complete);
}

void Tween::Pause() {
    // Advance returns early while paused, so a running delay stands still too.
    if (auto core = Live()) core->paused = true;
}

void Tween::Play() {
    if (auto core = Live()) core->paused = false;
}

float Tween::Duration() const {
    auto core = Live();
    return core ? core->duration : 0.f;
}

float Tween::Elapsed() const {
    auto core = Live();
    return core ? static_cast<float>(core->position) : 0.f;
}

// Reads 0 inside OnComplete, because the tween is already marked killed by then.
int Tween::CompletedLoops() const {
    auto core = Live();
    return core ? core->completedLoops : 0;
}

}  // namespace engine
