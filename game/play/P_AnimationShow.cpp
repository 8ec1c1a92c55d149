/*
 * Plays on the animator that Start fetches from the same object, so a call made before Start finds
 * none and does nothing; a value whose name comes back empty is dropped as well.
 */
#include "game/play/P_AnimationShow.h"
#include "game/foundation/GameEnumFields.h"

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

REGISTER_COMPONENT(P_AnimationShow, IsStart, Type);

void P_AnimationShow::Start() {
    _anim.Reset(gameObject().GetComponent<engine::Animator>());
    if (IsStart) PlayAnimation(Type);
}

void P_AnimationShow::PlayAnimation(GameEnum::AnimationShowType type) {
    const std::string_view state = GameEnum::Name(type);
    if (_anim && !state.empty()) _anim->Play(state);
}

void P_AnimationShow::PlayTrigger(GameEnum::AnimationShowType type) {
    const std::string_view trigger = GameEnum::Name(type);
    if (_anim && !trigger.empty()) _anim->SetTrigger(trigger);
}
