/*
 * Declares a thin component that turns an AnimationType into an animator call: a state to play, a
 * trigger to fire or a bool to set.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/foundation/GameEnum.h"
#include "game/foundation/MonoBase.h"

namespace engine {
class Animator;
}

// Animation by enumeration name, for the scene's animations and controls.
class BotAnimation : public Pellan::MonoBase {
public:
    engine::Ref<engine::Animator> Animator;
    GameEnum::AnimationType Type = GameEnum::AnimationType::Idle;

    void PlayAnimation(GameEnum::AnimationType type);
    void PlayTrigger(GameEnum::AnimationType type);
    void PlayBool(GameEnum::AnimationType type, bool status);
};
