#pragma once

#include "engine/core/Ref.h"
#include "game/foundation/GameEnum.h"
#include "game/foundation/MonoBase.h"

namespace engine {
class Animator;
}

// A display character's animation (a character shown off in a menu): the member's name is the
// state or trigger. On its first frame it takes the animator of its own object and, when
// IsStart, plays Type.
class P_AnimationShow : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    bool IsStart = false;
    GameEnum::AnimationShowType Type = GameEnum::AnimationShowType::Idle;

    void Start() override;

    void PlayAnimation(GameEnum::AnimationShowType type);
    void PlayTrigger(GameEnum::AnimationShowType type);

private:
    engine::Ref<engine::Animator> _anim;
};
