/*
 * Start maps Type to an animator state name and plays that state once on the first Animator it
 * gets.
 */
#include "game/opponents/M_Grimae.h"

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/opponents/OpponentEnums.h"

REGISTER_COMPONENT(M_Grimae, Type);

namespace {
std::string_view StateName(GrimaceAnimationType type) {
    switch (type) {
        case GrimaceAnimationType::Idle:
            return "Idle";
        case GrimaceAnimationType::Run:
            return "Run";
    }
    // A value other than 0 or 1 ends here, and Start skips Play for the empty name.
    return {};
}
}  // namespace

void M_Grimae::Start() {
    engine::Animator* anim = gameObject().GetComponentInChildren<engine::Animator>(true);
    const std::string_view state = StateName(Type);
    if (anim && !state.empty()) anim->Play(state);
}
