#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace engine {

enum class TweenAnimationType { Move, LocalMove, Rotate, LocalRotate, Scale };

// A tween of its own object's transform, set up in a scene (a swinging arrow, a bobbing
// hint). It starts at the object's first frame when `autoPlay` is set; destroying the
// component ends it.
class TweenAnimation : public Component {
public:
    TweenAnimationType animationType = TweenAnimationType::LocalMove;
    glm::vec3 endValue{0.f};
    float duration = 1.f;
    float delay = 0.f;
    Ease ease = Easing::Default;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    bool isRelative = false;
    bool ignoreTimeScale = false;
    bool autoPlay = true;

    void Start() override;
    void OnDestroy() override;

    // Starts the tween when none runs, or resumes a paused one.
    void Play();
    void Pause();
    void Kill(bool complete = false);
    const Tween& tween() const { return _tween; }

private:
    Tween _tween;
};

}  // namespace engine

ZORV_ENUM(engine::TweenAnimationType, Move, LocalMove, Rotate, LocalRotate, Scale);
