#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/foundation/GameEnum.h"
#include "game/opponents/Monster_Base.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

struct MonsterHunt;

// The dormant hunter: sits at its post until an attack area wakes it, then hunts like
// Monster_First; when the chase is cleared it walks back to its post.
class Monster_Six : public Monster_Base {
public:
    // --- set in the scene ---
    GameEnum::MonsterAttackType AttackType = GameEnum::MonsterAttackType::FollowTarget;
    float Radius = 0.f;
    float RadiusAttack = 0.f;
    int Mask = 0;
    float SpeedWalk = 0.f;
    float SpeedRun = 0.f;
    float RandomNavMeshValue = 0.f;
    // The post.
    engine::Ref<engine::Transform> PositionBack;

    void Start() override;
    void Update() override;

    // Stays dormant: only an attack area wakes it.
    void StartFind() override {}
    void ClearAttack() override;
    void AttackNow() override;
    void Die() override;

    void Init();
    void ChangeSpeed(float speed);
    glm::vec3 RandomNavMeshLocation(float radius);
    glm::vec3 RandomNavMeshLocationNoPoint(float radius);

    // --- state, read by tests and the simulator ---
    engine::Transform* Target() const { return _target.Get(); }
    bool IsAttacking() const { return _isAttack; }
    bool IsStartFind() const { return _isStartFind; }
    bool IsBack() const { return _isBack; }

private:
    friend struct MonsterHunt;

    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<engine::Animator> _anim;
    glm::vec3 _nextPosition{0.f};
    engine::Ref<engine::Transform> _target;
    bool _isAttack = false;
    bool _isStartFind = false;
    bool _isBack = false;
};
