#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Easing.h"

namespace engine {

class Object;

// How a tween with more than one loop plays its loops.
enum class LoopType {
    Restart,      // every loop runs from the start value to the end value
    Yoyo,         // odd loops run backwards, from the end value to the start value
    Incremental,  // each loop goes on from where the last one ended, by the same change
};

namespace detail {

// The state of one running tween; the system owns it, Tween handles observe it.
struct TweenCore {
    // Reads the start value; runs once, when the tween starts (after its delay).
    std::function<void(TweenCore&)> capture;
    // Sets the animated value for an eased progress within loop number `cycle` (used by
    // Incremental loops; 0 for the others).
    std::function<void(float eased, int cycle)> apply;

    // The object whose destruction ends the tween silently; none for free-standing tweens.
    const Object* target = nullptr;
    std::weak_ptr<void> targetToken;

    float duration = 0.f;
    float delay = 0.f;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Easing::Default;
    std::function<float(float)> customEase;
    bool unscaled = false;
    bool relative = false;
    bool paused = false;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // progress
    double delayElapsed = 0.0;
    double position = 0.0;  // seconds into the current loop
    int completedLoops = 0;
    bool started = false;
    bool killed = false;
    std::int64_t createdFrame = 0;

    bool HasTarget() const { return target != nullptr; }
    bool TargetGone() const { return target != nullptr && targetToken.expired(); }

    void Advance(float dt);
    // Ends the tween; with `complete` it first jumps to its end state and runs its
    // completion. A tween of infinite loops comes to rest at the end of a whole loop:
    // where it started for Yoyo, at the end value for Restart, at the end of the current
    // loop for Incremental.
    void Kill(bool complete);

private:
    void Start();
    void ApplyAt(int loop, float progress);
    float Eased(float progress) const;
    void Finish();
    void Call(const std::function<void()>& fn, const char* what);
};

}  // namespace detail
}  // namespace engine

ZORV_ENUM(engine::LoopType, Restart, Yoyo, Incremental);
