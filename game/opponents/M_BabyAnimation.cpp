/*
 * Start turns Type into the name of an animator state and plays it on an Animator found on the
 * object or its children.
 */
#include "game/opponents/M_BabyAnimation.h"

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/opponents/OpponentEnums.h"

REGISTER_COMPONENT(M_BabyAnimation, Type);

namespace {
std::string_view StateName(BabyAnimationType type) {
    switch (type) {
        case BabyAnimationType::Idle1:
            return "Idle1";
        case BabyAnimationType::Idle2:
            return "Idle2";
        case BabyAnimationType::Run1:
            return "Run1";
        case BabyAnimationType::Run2:
            return "Run2";
        case BabyAnimationType::Cry1:
            return "Cry1";
        case BabyAnimationType::Cry2:
            return "Cry2";
        case BabyAnimationType::DownClap:
            return "DownClap";
        case BabyAnimationType::IdleSit:
            return "IdleSit";
    }
    // The enum is stored as a 32-bit integer, so a value outside the named ones, such as 8, can
    // reach this line and yields an empty name.
    return {};
}
}  // namespace

void M_BabyAnimation::Start() {
    engine::Animator* anim = gameObject().GetComponentInChildren<engine::Animator>(true);
    const std::string_view state = StateName(Type);
    // An empty name or a missing Animator leaves the model as it is. Type is read only here, so
    // changing it after Start has no effect.
    if (anim && !state.empty()) anim->Play(state);
}
