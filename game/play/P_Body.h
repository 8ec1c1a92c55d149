#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/GameEnum.h"
#include "game/foundation/MonoBase.h"

namespace engine {
class ParticleSystem;
}

// The player's looks: the normal body, or the cardboard box worn as a disguise (which also
// sets the walking speed).
class P_Body : public Pellan::MonoBase {
public:
    engine::Ref<engine::GameObject> Body;
    engine::Ref<engine::GameObject> CardBoard;
    // The folded box shown on the normal body.
    engine::Ref<engine::GameObject> CardBoardInBody;
    // Played at each change.
    std::vector<engine::Ref<engine::ParticleSystem>> EffectCardboardList;

    // True in cardboard form.
    bool IsChangeBody() const { return _isChangeBody; }

    // A change to the form already worn still plays the effect and resets the speed; a value
    // that is no body type does nothing.
    void ChangeBody(GameEnum::BodyType type);
    // Plays the change effects and hides them 1.5 s later.
    void PlayEffect();

    static constexpr float EffectTime = 1.5f;

private:
    engine::Routine HideEffects();
    bool _isChangeBody = false;
};
