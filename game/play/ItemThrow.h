#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/foundation/MonoBase.h"

namespace engine {
class Collider;
class Collision;
class Rigidbody;
}  // namespace engine

// The flying copy of a prank level's item (tagged "ItemThrow"). Launched free, it flies by
// physics alone; its first touch of the target (tagged "TargetThrow") breaks it and wins the
// level. A throw that comes to rest, falls out of the level or flies too long without touching
// the target has missed: MissCallback tells the prank level, which gives the player the item back.
class ItemThrow : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    // The hit effect, spawned from the pool at the target.
    engine::Ref<engine::Transform> EffectFx;
    engine::Ref<engine::Rigidbody> Rigid;

    engine::Callback<> MissCallback;

    // Seconds the hit effect stays; the waits of the win.
    static constexpr float EffectSeconds = 2.f;
    static constexpr float SmileDelay = 0.3f;
    static constexpr float CryToEndSeconds = 3.f;
    // When a throw has missed: at rest (slower than RestSpeed for RestSeconds), below FallHeight
    // or still flying after FlightSeconds.
    static constexpr float RestSpeed = 0.3f;
    static constexpr float RestSeconds = 0.5f;
    static constexpr float FallHeight = -20.f;
    static constexpr float FlightSeconds = 8.f;

    // Flies unsteered: a free body under gravity.
    void Launch();

    bool IsAction() const { return _isAction; }
    bool IsMissed() const { return _isMissed; }

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;

private:
    void Touch(engine::Collider& other);
    void SpawnEffect(const glm::vec3& at);
    engine::Routine WinRoutine();

    bool _isAction = false;
    bool _isLaunched = false;
    bool _isMissed = false;
    float _flying = 0.f;
    float _resting = 0.f;
};
