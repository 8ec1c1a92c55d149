#pragma once

#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

// One key of a curve: the value at `time` and the slopes arriving at it and leaving it.
struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;
    float outTangent = 0.f;
};

// A curve drawn in a scene (a spin's easing, say): cubic Hermite segments between keys,
// held flat before the first key and after the last. An infinite tangent makes a step.
class AnimationCurve {
public:
    std::vector<Keyframe> keys;  // in time order

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}

    float Evaluate(float time) const;

    // As an ease: progress 0..1 spread over the curve's time span from first to last key.
    // A curve without keys eases linearly, so a tween given one still arrives.
    float EvaluateEase(float progress) const;

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
};

}  // namespace engine

ZORV_RECORD(engine::Keyframe, time, value, inTangent, outTangent);
ZORV_RECORD(engine::AnimationCurve, keys);
