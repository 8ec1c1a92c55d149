/*
 * Turns an animation value into its member name and hands that to the animator as a state or a
 * trigger; an unset animator or an empty name leaves the call without effect.
 */
#include "game/play/P_Animation.h"
#include "game/foundation/GameEnumFields.h"

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

REGISTER_COMPONENT(P_Animation, Animator, Type);

void P_Animation::PlayAnimation(GameEnum::AnimationType type) {
    const std::string_view state = GameEnum::Name(type);
    if (Animator && !state.empty()) Animator->Play(state);
}

void P_Animation::PlayTrigger(GameEnum::AnimationType type) {
    const std::string_view trigger = GameEnum::Name(type);
    if (Animator && !trigger.empty()) Animator->SetTrigger(trigger);
}

void P_Animation::SetRotation(const glm::vec3& angle) {
    if (Animator) Animator->transform().SetLocalEulerAngles(angle);
}
