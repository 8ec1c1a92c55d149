#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/foundation/GameEnum.h"
#include "game/foundation/MonoBase.h"

namespace engine {
class Rigidbody;
class BoxCollider;
}  // namespace engine

// A level item: lies on the map until a carrier touches it, then hangs on a carry point until
// it is delivered to the target (where it stays) or dropped by a dying bot (free again).
class ItemBase : public Pellan::MonoBase {
public:
    // From pick-up until let go; stays true after delivery.
    bool IsCatch() const { return _isCatch; }
    // Once delivered.
    bool IsComplete() const { return _isComplete; }

    // Catch on pick-up, Release on letting go.
    engine::Callback<GameEnum::ItemCatchType> ItemCatchCallback;

    void Start() override;

    // Hangs the item on carry point `p`; a delivered item refuses.
    void Catch(engine::Transform& p);
    // Lets the item fall where it is; does nothing unless it is carried.
    void Release();
    // Delivered: sits on slot `p` for good.
    void Complete(engine::Transform& p);
    // Delivered and hidden.
    void Complete();

    // The player's or a bot's collider picks the item up.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void FetchBody();
    // Gravity, kinematic and trigger flags for carried (true) or lying (false).
    void SetCarried(bool carried);

    engine::Ref<engine::Rigidbody> _rigid;
    engine::Ref<engine::BoxCollider> _box;
    bool _isCatch = false;
    bool _isComplete = false;
};
