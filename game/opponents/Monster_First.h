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

// The hunter: patrols around itself, locks on to a visible player or bot inside its detection
// sphere (never a disguised or shielded one), chases it, and kills what enters its attack sphere.
class Monster_First : public Monster_Base {
public:
    // --- set in the scene ---
    GameEnum::MonsterAttackType AttackType = GameEnum::MonsterAttackType::FollowTarget;
    float Radius = 0.f;
    float RadiusAttack = 0.f;
    // Physics layers both spheres test.
    int Mask = 0;
    float SpeedWalk = 0.f;
    float SpeedRun = 0.f;
    float RandomNavMeshValue = 0.f;

    void Start() override;
    void Update() override;

    void StartFind() override;

    // First patrol point and the walk look.
    void Init();
    void ChangeSpeed(float speed);
    // Random navmesh points within `radius` of the level centre / of the monster.
    glm::vec3 RandomNavMeshLocation(float radius);
    glm::vec3 RandomNavMeshLocationNoPoint(float radius);

    // --- state, read by tests and the simulator ---
    engine::Transform* Target() const { return _target.Get(); }
    bool IsAttacking() const { return _isAttack; }
    bool IsStartFind() const { return _isStartFind; }
    glm::vec3 NextPosition() const { return _nextPosition; }

private:
    friend struct MonsterHunt;

    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<engine::Animator> _anim;
    glm::vec3 _nextPosition{0.f};
    engine::Ref<engine::Transform> _target;
    bool _isAttack = false;
    bool _isStartFind = false;
};
