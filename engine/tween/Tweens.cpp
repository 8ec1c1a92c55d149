/*
 * Builds tweens out of closures and hands them to the current TweenSystem, which owns and advances
 * them. The animating factories make a Track that holds a getter, a setter and an end value, and
 * MakeTween wraps it in a TweenCore. When the tween starts, `capture` reads the start value and
 * works out the change; `apply` then writes the eased value through the setter. DelayedCall skips
 * the Track and uses only the core's duration and completion. The kill and query calls at the end
 * just forward to the system.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

using detail::TweenCore;

// Brings an angle difference within half a turn either way. fmod keeps the sign of its input, so a
// negative remainder is lifted by a full turn first: 350 gives 530, then 170, then -10; -190 gives
// -10, then 350, then 170. An exact half turn of 180 comes out as -180.
float WrapHalfTurn(float degrees) {
    float w = std::fmod(degrees + 180.f, 360.f);
    if (w < 0.f) w += 360.f;
    return w - 180.f;
}

// A value of type V read at the start, moved by `delta` per loop.
template <typename V>
struct Track {
    // May be empty; the start value then stays whatever `from` already holds.
    std::function<V()> get;
    // Must be callable: `apply` invokes it without a check.
    std::function<void(const V&)> set;
    V from{};
    V to{};
    // Not known until capture has run, because it can depend on the start value.
    V delta{};
    // Set when the caller supplied `from`, so that capture does not overwrite it.
    bool fixedFrom = false;
    // reshapes the change once the start is known (rotations take the short way)
    std::function<V(const V& from, const V& to)> shape;
};

// Both closures share the track through the shared_ptr, so what capture stores is what apply
// reads, and the track lives as long as the core's functions do.
template <typename V>
Tween MakeTween(std::shared_ptr<Track<V>> track, float duration, const Object* target) {
    auto core = std::make_shared<TweenCore>();
    // Zero, negative and NaN durations all become 0, since NaN fails the comparison too.
    core->duration = duration > 0.f ? duration : 0.f;
    if (target) {
        // The pointer serves only for identity; the token tells whether the object still exists.
        core->target = target;
        core->targetToken = target->Token();
    }
    core->capture = [track](TweenCore& c) {
        if (!track->fixedFrom && track->get) track->from = track->get();
        // `relative` is read at the start of the tween, so it can still be set on the returned
        // handle. `to` is then the change itself and `shape` is skipped: a relative rotation of
        // 270 degrees turns the full 270, even in Fast mode.
        if (c.relative) {
            track->delta = track->to;
        } else {
            track->delta = track->shape ? track->shape(track->from, track->to) : track->to - track->from;
        }
    };
    core->apply = [track](float eased, int cycle) {
        // Each finished Incremental loop shifts the start by one whole delta. From 2 to 5, delta
        // is 3; halfway through cycle 2 the value is 2 + 6 + 1.5 = 9.5.
        const V start = track->from + track->delta * static_cast<float>(cycle);
        track->set(start + track->delta * eased);
    };
    // The system takes over the only owning pointer to the core; the returned Tween holds a weak
    // one.
    return TweenSystem::Current().Add(std::move(core));
}

template <typename V>
std::shared_ptr<Track<V>> NewTrack(std::function<V()> get, std::function<void(const V&)> set, const V& to) {
    auto track = std::make_shared<Track<V>>();
    track->get = std::move(get);
    track->set = std::move(set);
    track->to = to;
    return track;
}

// One axis of a position, the other axes left as they are at each step.
Tween AxisMove(Transform& t, int axis, float to, float duration, bool local) {
    Transform* tp = &t;
    auto track = NewTrack<float>([tp, axis, local] { return (local ? tp->localPosition() : tp->position())[axis]; },
                                 [tp, axis, local](const float& v) {
                                     // The position is read afresh at each step, not kept from the
                                     // start, so a MoveX and a MoveY can run on one transform
                                     // together without undoing each other.
                                     glm::vec3 p = local ? tp->localPosition() : tp->position();
                                     p[axis] = v;
                                     if (local) {
                                         tp->SetLocalPosition(p);
                                     } else {
                                         tp->SetPosition(p);
                                     }
                                 },
                                 to);
    // The closures hold a raw pointer to the transform, so it is also given as the target, which
    // bounds the tween's life.
    return MakeTween<float>(track, duration, &t);
}

// Interpolates the three Euler angles separately and rebuilds the rotation from them at each step.
Tween RotateTween(Transform& t, const glm::vec3& to, float duration, RotateMode mode, bool local) {
    Transform* tp = &t;
    auto track =
        NewTrack<glm::vec3>([tp, local] { return Transform::ToEuler(local ? tp->localRotation() : tp->rotation()); },
                            [tp, local](const glm::vec3& e) {
                                if (local) {
                                    tp->SetLocalRotation(Transform::Euler(e));
                                } else {
                                    tp->SetRotation(Transform::Euler(e));
                                }
                            },
                            to);
    if (mode == RotateMode::Fast) {
        // From 350 to 10 degrees the plain difference is -340; wrapped, it is +20, so the turn
        // passes through 360. FastBeyond360 sets no shape and keeps the plain difference.
        track->shape = [](const glm::vec3& from, const glm::vec3& to) {
            return glm::vec3(WrapHalfTurn(to.x - from.x), WrapHalfTurn(to.y - from.y), WrapHalfTurn(to.z - from.z));
        };
    }
    return MakeTween<glm::vec3>(track, duration, &t);
}

}  // namespace

Tween Tweens::Scale(Transform& transform, const glm::vec3& to, float duration) {
    Transform* tp = &transform;
    auto track =
        NewTrack<glm::vec3>([tp] { return tp->localScale(); }, [tp](const glm::vec3& v) { tp->SetLocalScale(v); }, to);
    return MakeTween<glm::vec3>(track, duration, &transform);
}

// Uses the same end value for all three axes, whatever proportions the scale has at the start.
Tween Tweens::Scale(Transform& transform, float to, float duration) {
    return Scale(transform, glm::vec3(to), duration);
}

Tween Tweens::Move(Transform& transform, const glm::vec3& to, float duration) {
    Transform* tp = &transform;
    auto track =
        NewTrack<glm::vec3>([tp] { return tp->position(); }, [tp](const glm::vec3& v) { tp->SetPosition(v); }, to);
    return MakeTween<glm::vec3>(track, duration, &transform);
}

// The axis number indexes the glm vector: 0 is x, 1 is y, 2 is z.
Tween Tweens::MoveX(Transform& t, float to, float d) {
    return AxisMove(t, 0, to, d, false);
}
Tween Tweens::MoveY(Transform& t, float to, float d) {
    return AxisMove(t, 1, to, d, false);
}
Tween Tweens::MoveZ(Transform& t, float to, float d) {
    return AxisMove(t, 2, to, d, false);
}

Tween Tweens::LocalMove(Transform& transform, const glm::vec3& to, float duration) {
    Transform* tp = &transform;
    auto track = NewTrack<glm::vec3>([tp] { return tp->localPosition(); },
                                     [tp](const glm::vec3& v) { tp->SetLocalPosition(v); }, to);
    return MakeTween<glm::vec3>(track, duration, &transform);
}

Tween Tweens::LocalMoveX(Transform& t, float to, float d) {
    return AxisMove(t, 0, to, d, true);
}
Tween Tweens::LocalMoveY(Transform& t, float to, float d) {
    return AxisMove(t, 1, to, d, true);
}
Tween Tweens::LocalMoveZ(Transform& t, float to, float d) {
    return AxisMove(t, 2, to, d, true);
}

Tween Tweens::Rotate(Transform& transform, const glm::vec3& to, float duration, RotateMode mode) {
    return RotateTween(transform, to, duration, mode, false);
}

Tween Tweens::LocalRotate(Transform& transform, const glm::vec3& to, float duration, RotateMode mode) {
    return RotateTween(transform, to, duration, mode, true);
}

// Without a target, nothing ties the tween to what the getter and setter touch; it ends with the
// scene unless SetTarget gives it an object.
Tween Tweens::Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    auto track = NewTrack<float>(
        std::move(getter), [setter = std::move(setter)](const float& v) { setter(v); }, to);
    return MakeTween<float>(track, duration, nullptr);
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    auto track = NewTrack<float>(
        nullptr, [onValue = std::move(onValue)](const float& v) { onValue(v); }, to);
    // With no getter, the start is stored now and marked fixed. If the tween is made relative,
    // `to` is added to it: from 2 to 5 then ends at 7.
    track->from = from;
    track->fixedFrom = true;
    return MakeTween<float>(track, duration, nullptr);
}

Tween Tweens::Vector(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                     const glm::vec3& to, float duration) {
    auto track = NewTrack<glm::vec3>(std::move(getter), std::move(setter), to);
    return MakeTween<glm::vec3>(track, duration, nullptr);
}

// `target` is used only for lifetime and for lookups by Kill and IsTweening; the value itself
// passes through the two functions.
Tween Tweens::Fade(const Object& target, std::function<float()> getter, std::function<void(float)> setter, float to,
                   float duration) {
    auto track = NewTrack<float>(
        std::move(getter), [setter = std::move(setter)](const float& v) { setter(v); }, to);
    return MakeTween<float>(track, duration, &target);
}

// The wait is the tween's duration and the callback its completion, so killing it with `complete`
// runs the callback early and killing it without drops the call. Having no target, it also ends
// when the scene unloads.
Tween Tweens::DelayedCall(float seconds, std::function<void()> callback) {
    auto core = std::make_shared<TweenCore>();
    core->duration = seconds > 0.f ? seconds : 0.f;
    core->ease = Ease::Linear;
    core->onComplete = std::move(callback);
    return TweenSystem::Current().Add(std::move(core));
}

int Tweens::Kill(const Object& target, bool complete) {
    return TweenSystem::Current().KillTarget(target, complete);
}
int Tweens::KillAll(bool complete) {
    return TweenSystem::Current().KillAll(complete);
}
// Even a query goes through Current(), which installs the shared system if the engine has none.
bool Tweens::IsTweening(const Object& target) {
    return TweenSystem::Current().IsTweening(target);
}
std::size_t Tweens::ActiveCount() {
    return TweenSystem::Current().ActiveCount();
}

}  // namespace engine
