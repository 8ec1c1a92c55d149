#pragma once

#include "engine/core/Ref.h"
#include "game/foundation/MonoBase.h"

class ItemBase;

// Makes an item fly to the player's TargetPoint once the player's magnet has touched it.
class MagnetComponent : public Pellan::MonoBase {
public:
    // Units per second.
    float SpeedFly = 15.f;
    // Set by the player's magnet; never reset.
    bool IsMagnet = false;

    void Start() override;
    void Update() override;

    // Ends the pull for good (a claimed prank item).
    void Stop() { _isStop = true; }
    bool IsStopped() const { return _isStop; }

private:
    engine::Ref<ItemBase> _itemBase;
    bool _isStop = false;
};
