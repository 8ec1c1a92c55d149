#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "game/foundation/GameEnum.h"
#include "game/foundation/MonoBase.h"

namespace engine {
class Animator;
}

// The player's animation by enumeration name: the member's name is the state or trigger.
class P_Animation : public Pellan::MonoBase {
public:
    engine::Ref<engine::Animator> Animator;
    // Not read by behaviour.
    GameEnum::AnimationType Type = GameEnum::AnimationType::Idle;

    void PlayAnimation(GameEnum::AnimationType type);
    void PlayTrigger(GameEnum::AnimationType type);
    // The animator object's local rotation, Euler degrees.
    void SetRotation(const glm::vec3& angle);
};
