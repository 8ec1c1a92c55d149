#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/foundation/MonoBase.h"

namespace engine {
class Collider;
}

// The finish spot of a prank level: the player who walks in with the item in hand stops there,
// turns to the spot's facing and throws at the target (the object tagged "TargetThrow").
class ThrowFinish : public Pellan::MonoBase {
public:
    // The target's transform, found on the first frame.
    engine::Ref<engine::Transform> Target;
    // Raised once, when the player reaches the spot with the item.
    engine::Callback<> OnFinish;

    bool IsFinish() const { return _isFinish; }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The spot opens again for another throw (the last one missed): not finished, active.
    void Reopen();

private:
    bool _isFinish = false;
};
