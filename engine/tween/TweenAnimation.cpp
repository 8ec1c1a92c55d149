/*
 * Builds a transform tween from the component's fields and keeps its handle for pausing, resuming
 * and killing. The fields are read only when Play creates a tween, so later edits wait for the
 * next one.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/GameObject.h"

namespace engine {

REGISTER_COMPONENT(engine::TweenAnimation, animationType, endValue, duration, delay, ease, loops, loopType, rotateMode,
                   isRelative, ignoreTimeScale, autoPlay);

void TweenAnimation::Start() {
    if (autoPlay) Play();
}

void TweenAnimation::OnDestroy() {
    // Dropping the handle would not stop the tween, as it is only a weak reference.
    _tween.Kill();
}

void TweenAnimation::Play() {
    if (_tween.IsActive()) {
        _tween.Play();
        return;
    }
    Transform& t = transform();
    switch (animationType) {
        case TweenAnimationType::Move:
            _tween = Tweens::Move(t, endValue, duration);
            break;
        case TweenAnimationType::LocalMove:
            _tween = Tweens::LocalMove(t, endValue, duration);
            break;
        case TweenAnimationType::Rotate:
            _tween = Tweens::Rotate(t, endValue, duration, rotateMode);
            break;
        case TweenAnimationType::LocalRotate:
            _tween = Tweens::LocalRotate(t, endValue, duration, rotateMode);
            break;
        case TweenAnimationType::Scale:
            _tween = Tweens::Scale(t, endValue, duration);
            break;
    }
    // Set before the tween first advances, because its start is captured once, after the delay. On
    // rotations, rotateMode was already passed at creation.
    _tween.SetEase(ease).SetLoops(loops, loopType).SetDelay(delay).SetRelative(isRelative).SetUpdate(ignoreTimeScale);
}

void TweenAnimation::Pause() {
    _tween.Pause();
}

void TweenAnimation::Kill(bool complete) {
    _tween.Kill(complete);
}

}  // namespace engine
