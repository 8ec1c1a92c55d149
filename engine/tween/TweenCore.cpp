/*
 * Advances a tween through its delay, start, loops and completion, passing eased progress to its
 * apply function. Kill(true) takes the same start and finish steps without waiting for time to
 * pass. Listeners may kill the tween or destroy its target, so state is checked again after many
 * of the calls.
 */
#include "engine/tween/TweenCore.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {
// float frame times summed over a loop fall a hair short of its length
constexpr double kTimeSlack = 1e-6;
}  // namespace

// Exceptions are logged and swallowed, so a throwing listener does not cut short the step that
// called it.
void TweenCore::Call(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("tween ") + what + " threw: " + e.what());
    } catch (...) {
        Log::Error(std::string("tween ") + what + " threw an unknown exception");
    }
}

void TweenCore::Start() {
    // Set before OnStart runs; otherwise Kill(true) from that listener would start the tween
    // again, without end.
    started = true;
    if (capture) capture(*this);
    Call(onStart, "OnStart");
}

float TweenCore::Eased(float progress) const {
    if (customEase) return customEase(progress);
    return Easing::Evaluate(ease, progress);
}

void TweenCore::ApplyAt(int loop, float progress) {
    // Odd Yoyo loops mirror the progress before easing: loop 1 at 0.25 uses Eased(0.75).
    const bool backwards = loopType == LoopType::Yoyo && (loop % 2) == 1;
    const float eased = backwards ? Eased(1.f - progress) : Eased(progress);
    const int cycle = loopType == LoopType::Incremental ? loop : 0;
    if (apply) apply(eased, cycle);
}

void TweenCore::Finish() {
    // Marked first, so a Kill from OnComplete returns at once and OnKill still runs once.
    killed = true;
    Call(onComplete, "OnComplete");
    Call(onKill, "OnKill");
}

void TweenCore::Advance(float dt) {
    if (killed || paused) return;
    if (TargetGone()) {
        killed = true;
        return;
    }
    double step = dt;
    if (delayElapsed + kTimeSlack < delay) {
        delayElapsed += step;
        if (delayElapsed + kTimeSlack < delay) return;
        // Time beyond the delay goes to the first loop: delay 0.5, elapsed 0.48 and dt 0.05 leave
        // 0.03. The slack can make this slightly negative, hence the clamp.
        step = delayElapsed - delay;
        if (step < 0) step = 0;
        delayElapsed = delay;
    }
    if (!started) {
        Start();
        if (killed || TargetGone()) return;
    }
    // Also keeps a zero duration out of the loop below, which would never end with infinite loops.
    if (duration <= 0.f) {
        // nothing to spread over time: land on the end at once, whatever the loops
        ApplyAt(loops > 0 ? loops - 1 : 0, 1.f);
        Call(onUpdate, "OnUpdate");
        Call(onStepComplete, "OnStepComplete");
        if (!killed) Finish();
        return;
    }
    position += step;
    // One long step can finish several loops: with duration 1, position 2.2 ends two and leaves
    // 0.2. The last loop lands exactly on progress 1 and drops the excess.
    while (position + kTimeSlack >= duration) {
        const int loop = completedLoops;
        completedLoops += 1;
        if (loops >= 0 && completedLoops >= loops) {
            ApplyAt(loop, 1.f);
            Call(onUpdate, "OnUpdate");
            if (killed) return;
            Call(onStepComplete, "OnStepComplete");
            if (!killed) Finish();
            return;
        }
        position -= duration;
        if (position < 0) position = 0;
        Call(onStepComplete, "OnStepComplete");
        if (killed || TargetGone()) return;
    }
    ApplyAt(completedLoops, static_cast<float>(position / duration));
    Call(onUpdate, "OnUpdate");
}

void TweenCore::Kill(bool complete) {
    if (killed) return;
    if (!complete || TargetGone()) {
        killed = true;
        if (!TargetGone()) Call(onKill, "OnKill");
        return;
    }
    // The start must be captured even when the tween is completed during its delay.
    if (!started) {
        Start();
        if (killed || TargetGone()) return;
    }
    int lastLoop;
    if (loops >= 0) {
        lastLoop = loops > 0 ? loops - 1 : 0;
    } else if (loopType == LoopType::Yoyo) {
        lastLoop = 1;  // the backward half ends where the tween began
    } else {
        // Other endless tweens stop at the end of the current loop, which keeps Incremental's
        // accumulated cycles.
        lastLoop = completedLoops;
    }
    ApplyAt(lastLoop, 1.f);
    Call(onUpdate, "OnUpdate");
    if (!killed) Finish();
}

}  // namespace engine::detail
