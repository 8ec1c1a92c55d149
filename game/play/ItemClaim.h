#pragma once

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/foundation/GameEnum.h"
#include "game/foundation/MonoBase.h"

namespace engine {
class BoxCollider;
}

class ItemThrow;
class MagnetComponent;

// The throwable item of a prank level, lying in the level (tagged "ItemClaim") until the
// player's throwing hand takes it; at the finish a flying copy of ItemThrowPrefabs is thrown in
// its place.
class ItemClaim : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    GameEnum::LaunchType LaunchType = GameEnum::LaunchType::VelocityByAngle;
    engine::Ref<engine::BoxCollider> Box;
    // The highlight shown while it lies in the level.
    engine::Ref<engine::GameObject> Effect;
    engine::Ref<ItemThrow> ItemThrowPrefabs;
    // Raised when it is taken.
    engine::Callback<> OnClaim;

    void Start() override;

    // Taken into the hand `t`: no more magnet pull, no collider, no highlight, a sound, OnClaim.
    void Claim(engine::Transform& t);
    // Sits at `t`, local position (0, 0, 0).
    void SetParent(engine::Transform& t);
    // Destroys its object.
    void Destroy();

private:
    engine::Ref<MagnetComponent> _magnet;
};
