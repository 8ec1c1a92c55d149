#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Routine.h"
#include "game/foundation/SingletonGame.h"

// The hub of the player's death and rebirth notifications. Its own reactions: on death,
// the controls go away, the character stops, and 2 s later the lose popup opens; on rebirth,
// the controls come back and the character walks again.
class P_Callback : public Pellan::SingletonGame<P_Callback> {
public:
    engine::Callback<> PlayerDeathCallback;
    engine::Callback<> PlayerRebornCallback;
    // 2 s after a death, right after the lose popup opened.
    engine::Callback<> LosePopupCallback;
    // 2 s after a rebirth: the prank family may follow the player again.
    engine::Callback<> RebornSettledCallback;

    void Start() override;

    static constexpr float LosePopupDelay = 2.f;
    static constexpr float RebornSettleDelay = 2.f;

private:
    void OnDeath();
    void OnReborn();
    engine::Routine LoseLater();
    engine::Routine SettleLater();
    bool _subscribed = false;
};
