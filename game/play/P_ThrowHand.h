#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/foundation/MonoBase.h"

namespace engine {
class Collider;
}

class ItemClaim;
class ItemThrow;
class P_ThrowAnim;

// The player's throwing hand in a prank level: takes the throwable item it touches into
// ThrowPoint and, when asked to throw, sets the throw animation going; when the animation lets go
// it throws a flying copy of the item at the target with the launch velocity of the item's kind.
class P_ThrowHand : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    engine::Ref<P_ThrowAnim> ThrowAnim;
    // In the hand: where the item is held and thrown from.
    engine::Ref<engine::Transform> ThrowPoint;
    // Seconds of the timed throw (StartTimedThrow), which no flow of the game uses.
    float TimeBeginThrow = 0.f;
    float TimeEndThrow = 0.f;
    // Launch speed of items thrown by speed.
    float LaunchSpeed = 0.f;

    // Right after each release: the flying copy, or null when the target was out of reach and
    // nothing was thrown (the held item is gone all the same).
    engine::Callback<ItemThrow*> ThrowCallback;

    // An item is held (one whose object was destroyed counts as none).
    bool IsHasItemOnHand() const;
    ItemClaim* HeldItem() const;

    // Listens to the throw animation.
    void Start() override;
    // While a throw is on: the launch velocity; when the hand has let go, the throw itself.
    void Update() override;

    // Aims at `t` and sets the player's animation trigger "Throw".
    void Throw(engine::Transform& t);
    // The other way to throw: TimeBeginThrow seconds after the call the hand lets go.
    void StartTimedThrow();

    // The player touched an item tagged "ItemClaim": it is taken into the hand.
    void OnTriggerEnter(engine::Collider& other) override;

    // --- state, read by tests ---
    bool IsThrowing() const { return _isThrow; }
    glm::vec3 LastVelocity() const { return _velocity; }

private:
    void OnThrowObject(int value);
    engine::Routine BeginThrowRoutine();
    engine::Routine EndThrowRoutine();

    engine::Ref<engine::Transform> _pointTarget;
    engine::Ref<ItemClaim> _itemClaim;
    bool _isThrow = false;
    bool _isTarget = false;
    glm::vec3 _velocity{0.f};
};
