#pragma once

#include <cstddef>
#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class Transform;

// How rotation tweens reach their end angles.
enum class RotateMode {
    Fast,           // each Euler angle takes the shorter way round (at most 180 degrees)
    FastBeyond360,  // the angle values themselves are interpolated: 0 to 720 turns twice
};

// Makes tweens. Transform tweens have the transform as target (they end silently when
// its object is destroyed); value tweens have none unless given one with SetTarget, which
// every tween whose setter touches a component should get. End values are absolute unless
// the tween is SetRelative. Start values are read when the tween starts.
class Tweens {
public:
    static Tween Scale(Transform& transform, const glm::vec3& to, float duration);
    static Tween Scale(Transform& transform, float to, float duration);
    static Tween Move(Transform& transform, const glm::vec3& to, float duration);
    static Tween MoveX(Transform& transform, float to, float duration);
    static Tween MoveY(Transform& transform, float to, float duration);
    static Tween MoveZ(Transform& transform, float to, float duration);
    static Tween LocalMove(Transform& transform, const glm::vec3& to, float duration);
    static Tween LocalMoveX(Transform& transform, float to, float duration);
    static Tween LocalMoveY(Transform& transform, float to, float duration);
    static Tween LocalMoveZ(Transform& transform, float to, float duration);
    // Euler angles in degrees.
    static Tween Rotate(Transform& transform, const glm::vec3& to, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& transform, const glm::vec3& to, float duration,
                             RotateMode mode = RotateMode::Fast);

    // A float read from `getter` at the start and written through `setter`.
    static Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    // A float from `from` to `to`, handed to `onValue` every step.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    static Tween Vector(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                        const glm::vec3& to, float duration);

    // The alpha of `target` through a getter and setter; `target` bounds its life.
    static Tween Fade(const Object& target, std::function<float()> getter, std::function<void(float)> setter, float to,
                      float duration);
    // Anything with alpha() and SetAlpha(float) (images, texts) or an `alpha` field
    // (canvas groups).
    template <typename T>
    static Tween Fade(T& target, float to, float duration) {
        if constexpr (requires { target.SetAlpha(to); }) {
            return Fade(
                target, [&target] { return target.alpha(); }, [&target](float a) { target.SetAlpha(a); }, to, duration);
        } else {
            return Fade(
                target, [&target] { return target.alpha; }, [&target](float a) { target.alpha = a; }, to, duration);
        }
    }

    // Calls `callback` after `seconds` (a tween that animates nothing).
    static Tween DelayedCall(float seconds, std::function<void()> callback);

    // Kills the tweens whose target is `target`; returns how many.
    static int Kill(const Object& target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object& target);
    static std::size_t ActiveCount();
};

}  // namespace engine

ZORV_ENUM(engine::RotateMode, Fast, FastBeyond360);
