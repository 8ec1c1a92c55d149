#pragma once

#include <string>

#include "engine/core/Callback.h"
#include "game/foundation/MonoBase.h"

// On the player's animated model: the throw animation's events tell the throwing hand when the
// hand lets go (1) and when the motion ends (2). No code calls ThrowObject or EndThrowObject:
// the animator's events named after them do.
class P_ThrowAnim : public Pellan::MonoBase {
public:
    engine::Callback<int> OnThrowObject;

    static constexpr int ReleaseItem = 1;
    static constexpr int EndThrow = 2;

    // Listens to the events of the animator on this object.
    void Awake() override;

    void ThrowObject();
    void EndThrowObject();

private:
    void OnAnimationEvent(const std::string& function);
};
