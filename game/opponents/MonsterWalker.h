#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/foundation/OwnRandom.h"
#include "game/opponents/Monster_Base.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

// A monster that walks the navmesh (the chasers and the hunters): its agent and animator, its
// walk and run speeds, and the patrol between random points it walks whenever it has no target.
class MonsterWalker : public Monster_Base {
public:
    // --- set in the scene ---
    float SpeedWalk = 0.f;
    float SpeedRun = 0.f;
    float RandomNavMeshValue = 0.f;

    void Start() override;
    // Nothing happens before the level started or while the mission stops the monsters.
    void Update() override;

    void StartFind() override;

    // First patrol point and the walk look.
    virtual void Init();
    void ChangeSpeed(float speed);
    // Random navmesh points within `radius` of the level centre / of the monster.
    glm::vec3 RandomNavMeshLocation(float radius);
    glm::vec3 RandomNavMeshLocationNoPoint(float radius);

    // --- state, read by tests and the simulator ---
    engine::Transform* Target() const { return _target.Get(); }
    bool IsAttacking() const { return _isAttack; }
    bool IsStartFind() const { return _isStartFind; }
    glm::vec3 NextPosition() const { return _nextPosition; }
    // The monster's own stream: its patrol points, and a hunter's locks.
    engine::RandomStream& Random() { return _random.Of(gameObject()); }

protected:
    // The kind's frame, once the level started and while not stopped.
    virtual void Step() {}
    // Where the patrol goes next: around the monster itself unless the kind says otherwise.
    virtual glm::vec3 PatrolPoint();
    // Walk on to the patrol point; the next one is drawn on arrival.
    void Patrol();

    // Looked up on first need: scenes add the agent and the model (with its animator, possibly
    // on a child) in any order.
    void Fetch();
    void Play(const char* state);
    void SetTrigger(const char* trigger);
    // A disabled agent keeps its old destination.
    void SetDestination(const glm::vec3& point);

    glm::vec3 _nextPosition{0.f};
    engine::Ref<engine::Transform> _target;
    bool _isAttack = false;
    bool _isStartFind = false;

private:
    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<engine::Animator> _anim;
    Pellan::OwnRandom _random{"Monster"};
};
