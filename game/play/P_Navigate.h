#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/foundation/MonoBase.h"

class ItemBase;

// The guide arrow beside the player: points at an item, or (table mode) at nothing while the
// player heads for the delivery target. Locked, it does nothing.
class P_Navigate : public Pellan::MonoBase {
public:
    engine::Ref<engine::Transform> Arrow;

    // Unlocks the arrow.
    void Check() { _isLock = false; }
    void NavigateToTable() { _isTable = true; }
    bool IsLock() const { return _isLock; }
    bool IsTable() const { return _isTable; }

private:
    engine::Ref<ItemBase> _target;
    bool _isTable = false;
    bool _isLock = false;
};
