#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/opponents/Monster_Base.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

struct MonsterChase;

// A chaser: patrols around the level centre, runs after the player when an attack trigger
// sends it, kills the player on contact and sends the next rebirth back to the level's start.
class Monster_Third : public Monster_Base {
public:
    // --- set in the scene ---
    float SpeedWalk = 0.f;
    float SpeedRun = 0.f;
    float RandomNavMeshValue = 0.f;

    void Start() override;
    void Update() override;
    // Contact of the chaser's trigger with the player kills, at any time.
    void OnTriggerEnter(engine::Collider& other) override;

    void StartFind() override;
    void Attack() override;
    void ClearAttack() override;

    void Init();
    void ChangeSpeed(float speed);
    glm::vec3 RandomNavMeshLocation(float radius);
    glm::vec3 RandomNavMeshLocationNoPoint(float radius);

    // --- state, read by tests and the simulator ---
    engine::Transform* Target() const { return _target.Get(); }
    bool IsAttacking() const { return _isAttack; }
    bool IsStartFind() const { return _isStartFind; }

private:
    friend struct MonsterChase;

    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<engine::Animator> _anim;
    glm::vec3 _nextPosition{0.f};
    engine::Ref<engine::Transform> _target;
    bool _isAttack = false;
    bool _isStartFind = false;
};
