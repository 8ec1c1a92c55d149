#include "game/opponents/Monster_Third.h"

#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/opponents/MonsterChase.h"
#include "game/opponents/MonsterPrey.h"
#include "game/opponents/NavRandom.h"

REGISTER_DERIVED_COMPONENT(Monster_Third, Monster_Base, SpeedWalk, SpeedRun, RandomNavMeshValue);

void Monster_Third::Start() { MonsterChase::Fetch(*this); }

void Monster_Third::Update() {
    if (!_isStartFind || IsStop) return;
    MonsterChase::Step(*this);
}

void Monster_Third::OnTriggerEnter(engine::Collider& other) { MonsterChase::Touch(*this, other, nullptr); }

void Monster_Third::StartFind() { _isStartFind = true; }

void Monster_Third::Attack() { _target = MonsterPrey::PlayerTransform(); }

void Monster_Third::ClearAttack() {
    _target = nullptr;
    _isAttack = false;
}

void Monster_Third::Init() {
    MonsterChase::Fetch(*this);
    _nextPosition = RandomNavMeshLocation(RandomNavMeshValue);
    MonsterChase::Play(*this, "Walk");
}

void Monster_Third::ChangeSpeed(float speed) {
    MonsterChase::Fetch(*this);
    if (_agent) _agent->speed = speed;
}

glm::vec3 Monster_Third::RandomNavMeshLocation(float radius) {
    return NavRandom::Around(NavRandom::LevelCenter(), radius);
}

glm::vec3 Monster_Third::RandomNavMeshLocationNoPoint(float radius) {
    return NavRandom::Around(transform().position(), radius);
}
