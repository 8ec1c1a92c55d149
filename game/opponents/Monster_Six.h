#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/opponents/MonsterHunter.h"

// The dormant hunter: sits at its post until an attack area wakes it, then hunts like
// Monster_First; when the chase is cleared it walks back to its post.
class Monster_Six : public MonsterHunter {
public:
    // --- set in the scene ---
    // The post.
    engine::Ref<engine::Transform> PositionBack;

    void Start() override;
    // The walk back to the post goes on whatever IsStop says.
    void Update() override;

    // Stays dormant: only an attack area wakes it.
    void StartFind() override {}
    void ClearAttack() override;
    void AttackNow() override;
    void Die() override;

    // First patrol point; it sits down until woken.
    void Init() override;

    // --- state, read by tests and the simulator ---
    bool IsBack() const { return _isBack; }

private:
    bool _isBack = false;
};
