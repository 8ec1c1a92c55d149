#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/foundation/MonoBase.h"

class ItemBase;

// The guide arrow beside the player. Every frame it goes to the player's character and turns
// `Arrow` towards its target item; in table mode (every item left is in hands or delivered) it
// only follows. Locked, it does nothing at all. The search that gives it a target runs from
// the start of the hunt (StartSearch): every half second, while it has no free target, it asks
// the mission for the free item nearest the player. The arrow is shown only while it points at
// an item.
class P_Navigate : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    // The pivot that turns; the pointer hangs in front of it.
    engine::Ref<engine::Transform> Arrow;

    void Update() override;

    // Unlocks the arrow.
    void Check() { _isLock = false; }
    // Keeps the arrow where and as it is until Check.
    void Lock() { _isLock = true; }
    void NavigateToTable() { _isTable = true; }
    // Starts (or starts again) the search for a target.
    void StartSearch();

    bool IsLock() const { return _isLock; }
    bool IsTable() const { return _isTable; }
    ItemBase* Target() const { return _target.Get(); }

    static constexpr float SearchSeconds = 0.5f;

private:
    engine::Routine SearchRoutine();
    // A target to point at: there is one and nobody holds or delivered it.
    bool HasFreeTarget() const;
    void ShowArrow(bool shown);

    engine::Ref<ItemBase> _target;
    bool _isTable = false;
    bool _isLock = false;
};
