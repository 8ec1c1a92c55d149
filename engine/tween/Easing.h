#pragma once

#include "engine/core/Reflection.h"

namespace engine {

// The easing curves of tweens: each maps the linear progress 0..1 of a loop to the eased
// progress (0 at the start, 1 at the end; Back and Elastic leave 0..1 on the way).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
public:
    // The ease a tween gets when none is chosen.
    static constexpr Ease Default = Ease::OutQuad;

    // `t` is clamped to 0..1.
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine

// Written out by hand: the enumeration has more members than ZORV_ENUM takes.
template <>
struct engine::EnumMembers<engine::Ease> {
    static std::vector<std::pair<std::string, int>> Get() {
        using E = engine::Ease;
        const std::pair<const char*, E> members[] = {
            {"Linear", E::Linear},
            {"InSine", E::InSine},
            {"OutSine", E::OutSine},
            {"InOutSine", E::InOutSine},
            {"InQuad", E::InQuad},
            {"OutQuad", E::OutQuad},
            {"InOutQuad", E::InOutQuad},
            {"InCubic", E::InCubic},
            {"OutCubic", E::OutCubic},
            {"InOutCubic", E::InOutCubic},
            {"InQuart", E::InQuart},
            {"OutQuart", E::OutQuart},
            {"InOutQuart", E::InOutQuart},
            {"InQuint", E::InQuint},
            {"OutQuint", E::OutQuint},
            {"InOutQuint", E::InOutQuint},
            {"InExpo", E::InExpo},
            {"OutExpo", E::OutExpo},
            {"InOutExpo", E::InOutExpo},
            {"InCirc", E::InCirc},
            {"OutCirc", E::OutCirc},
            {"InOutCirc", E::InOutCirc},
            {"InElastic", E::InElastic},
            {"OutElastic", E::OutElastic},
            {"InOutElastic", E::InOutElastic},
            {"InBack", E::InBack},
            {"OutBack", E::OutBack},
            {"InOutBack", E::InOutBack},
            {"InBounce", E::InBounce},
            {"OutBounce", E::OutBounce},
            {"InOutBounce", E::InOutBounce},
        };
        std::vector<std::pair<std::string, int>> out;
        for (const auto& [name, value] : members) out.emplace_back(name, static_cast<int>(value));
        return out;
    }
};
