#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Object;

// Advances every tween at step 6 of the frame, in creation order, with scaled time (or
// real time for tweens so set). A tween does not advance in the frame it was made in, so
// one of 0.3 s started at game time T lands at the first frame at or after T + 0.3, as a
// routine's wait would. Tweens whose target was destroyed end silently; tweens without a
// target end when the scene is unloaded (whatever their listeners captured goes with it).
//
// Install one with Engine::AddSystem; when none is installed, the first use installs a
// shared one in the current engine.
class TweenSystem final : public EngineSystem {
public:
    // The system of the current engine (installing the shared one when there is none).
    static TweenSystem& Current();

    Tween Add(std::shared_ptr<detail::TweenCore> core);

    void Tweens(float scaledDt, float unscaledDt) override;
    void OnSceneUnloaded() override;

    // Kills the tweens of `target`; returns how many.
    int KillTarget(const Object& target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object& target) const;
    std::size_t ActiveCount() const;
    // Drops every tween without running anything.
    void Clear() { _tweens.clear(); }

private:
    void Compact();
    std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
    int _stepping = 0;
};

}  // namespace engine
