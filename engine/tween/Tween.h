#pragma once

#include <functional>
#include <memory>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Object;

// A handle to a running tween, made by the Tweens functions and configured in a chain:
//
//   Tweens::Scale(slot.transform(), 1.1f, 0.3f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
//
// Handles are cheap values; copying one does not copy the tween. Once the tween has
// completed or been killed (or its target destroyed), every call on its handles does
// nothing and IsActive() is false. Settings take effect for the parts of the tween not yet
// played; ease, loops, delay and relativity are meant to be set in the creating frame.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }

    Tween& SetEase(Ease ease);
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetEase(std::function<float(float)> ease);
    // `loops` -1 plays forever; 0 and 1 play once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Seconds before the first loop starts (the start value is read when it does).
    Tween& SetDelay(float seconds);
    // With true the tween advances in real time, whatever the time scale.
    Tween& SetUpdate(bool unscaledTime);
    // The end value is taken as a change from the start value.
    Tween& SetRelative(bool relative = true);
    // The tween ends silently when `target` is destroyed, and Tweens::Kill(target) finds it.
    Tween& SetTarget(const Object& target);

    // Each replaces the earlier listener of the same kind.
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);
    // Once, when the last loop ends (or on Kill(true) / Complete()).
    Tween& OnComplete(std::function<void()> fn);
    // Once, whenever the tween ends other than by its target's destruction.
    Tween& OnKill(std::function<void()> fn);

    // Ends the tween where it is, or, with `complete`, at its end state (see
    // detail::TweenCore::Kill for infinite loops) after running its completion.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    float Duration() const;
    // Seconds into the current loop.
    float Elapsed() const;
    int CompletedLoops() const;

private:
    std::shared_ptr<detail::TweenCore> Live() const;
    std::weak_ptr<detail::TweenCore> _core;
};

}  // namespace engine
