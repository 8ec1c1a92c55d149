/*
 * Drives the Animator by the text GameEnum::Name gives for a value, so that text must match a
 * state, trigger or bool parameter in it. Without an Animator the calls do nothing.
 */
#include "game/opponents/BotAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "game/opponents/OpponentEnums.h"

REGISTER_COMPONENT(BotAnimation, Animator, Type);

void BotAnimation::PlayAnimation(GameEnum::AnimationType type) {
    if (Animator) Animator->Play(GameEnum::Name(type));
}

void BotAnimation::PlayTrigger(GameEnum::AnimationType type) {
    if (Animator) Animator->SetTrigger(GameEnum::Name(type));
}

void BotAnimation::PlayBool(GameEnum::AnimationType type, bool status) {
    if (Animator) Animator->SetBool(GameEnum::Name(type), status);
}
