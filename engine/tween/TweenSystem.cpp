#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace engine {

TweenSystem& TweenSystem::Current() {
    Engine& engine = Engine::Current();
    if (auto* installed = engine.FindSystem<TweenSystem>()) return *installed;
    // Only one engine exists at a time, so a shared system missing from the current one
    // was left by an earlier engine: its tweens belong to objects that are gone.
    static TweenSystem shared;
    shared.Clear();
    engine.AddSystem(shared);
    return shared;
}

Tween TweenSystem::Add(std::shared_ptr<detail::TweenCore> core) {
    core->createdFrame = Engine::HasCurrent() ? Engine::Current().TimeData().frameCount : 0;
    std::weak_ptr<detail::TweenCore> handle = core;
    _tweens.push_back(std::move(core));
    return Tween(std::move(handle));
}

void TweenSystem::Tweens(float scaledDt, float unscaledDt) {
    const std::int64_t frame = Engine::Current().TimeData().frameCount;
    ++_stepping;
    // Index loop over the tweens that existed when the step began: listeners may add
    // tweens, which wait for the next frame.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count && i < _tweens.size(); ++i) {
        std::shared_ptr<detail::TweenCore> core = _tweens[i];
        if (core->killed || core->createdFrame == frame) continue;
        core->Advance(core->unscaled ? unscaledDt : scaledDt);
    }
    --_stepping;
    Compact();
}

void TweenSystem::OnSceneUnloaded() {
    for (auto& core : _tweens)
        if (!core->HasTarget() || core->TargetGone()) core->killed = true;
    Compact();
}

void TweenSystem::Compact() {
    if (_stepping > 0) return;
    std::erase_if(_tweens, [](const std::shared_ptr<detail::TweenCore>& c) { return c->killed || c->TargetGone(); });
}

int TweenSystem::KillTarget(const Object& target, bool complete) {
    int n = 0;
    // copy: completions may start new tweens on the same target, which stay
    const auto snapshot = _tweens;
    for (const auto& core : snapshot) {
        if (core->killed || core->target != &target || core->TargetGone()) continue;
        core->Kill(complete);
        ++n;
    }
    Compact();
    return n;
}

int TweenSystem::KillAll(bool complete) {
    int n = 0;
    const auto snapshot = _tweens;
    for (const auto& core : snapshot) {
        if (core->killed) continue;
        core->Kill(complete);
        ++n;
    }
    Compact();
    return n;
}

bool TweenSystem::IsTweening(const Object& target) const {
    return std::any_of(_tweens.begin(), _tweens.end(), [&target](const std::shared_ptr<detail::TweenCore>& c) {
        return !c->killed && c->target == &target && !c->TargetGone();
    });
}

std::size_t TweenSystem::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& c) { return !c->killed && !c->TargetGone(); }));
}

}  // namespace engine
