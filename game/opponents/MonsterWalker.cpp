/*
 * Walks a monster between random navmesh points and gives derived kinds the helpers to steer and
 * animate it. Update hands each frame to Step once StartFind has set its flag and while IsStop is
 * false. Agent and animator are looked up lazily, and the helpers that use them quietly do nothing
 * while the component is absent.
 */
#include "game/opponents/MonsterWalker.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/opponents/NavRandom.h"

REGISTER_DERIVED_COMPONENT(MonsterWalker, Monster_Base, SpeedWalk, SpeedRun, RandomNavMeshValue);

namespace {
constexpr float kArrived = 0.5f;
}  // namespace

void MonsterWalker::Start() {
    Fetch();
}

void MonsterWalker::Update() {
    if (!_isStartFind || IsStop) return;
    Step();
}

void MonsterWalker::StartFind() {
    _isStartFind = true;
}

void MonsterWalker::Init() {
    Fetch();
    _nextPosition = PatrolPoint();
    Play("Walk");
}

void MonsterWalker::ChangeSpeed(float speed) {
    Fetch();
    if (_agent) _agent->speed = speed;
}

glm::vec3 MonsterWalker::RandomNavMeshLocation(float radius) {
    return NavRandom::Around(Random(), NavRandom::LevelCenter(), radius);
}

glm::vec3 MonsterWalker::RandomNavMeshLocationNoPoint(float radius) {
    return NavRandom::Around(Random(), transform().position(), radius);
}

glm::vec3 MonsterWalker::PatrolPoint() {
    return RandomNavMeshLocationNoPoint(RandomNavMeshValue);
}

void MonsterWalker::Patrol() {
    ChangeSpeed(SpeedWalk);
    Play("Walk");
    SetDestination(_nextPosition);
    // Arrival within 0.5 only replaces the stored point; the agent receives the new one on the
    // next Patrol call.
    if (_agent && _agent->IsWithin(kArrived)) _nextPosition = PatrolPoint();
}

void MonsterWalker::Fetch() {
    if (!_agent) _agent = gameObject().GetComponent<engine::NavMeshAgent>();
    if (!_anim) {
        _anim = gameObject().GetComponent<engine::Animator>();
        if (!_anim) _anim = gameObject().GetComponentInChildren<engine::Animator>(true);
    }
}

// Does not fetch the animator itself, so a call made before Fetch has found one is silently lost.
void MonsterWalker::Play(const char* state) {
    if (_anim) _anim->Play(state);
}

void MonsterWalker::SetTrigger(const char* trigger) {
    if (_anim) _anim->SetTrigger(trigger);
}

void MonsterWalker::SetDestination(const glm::vec3& point) {
    if (_agent && _agent->enabled()) _agent->SetDestination(point);
}
