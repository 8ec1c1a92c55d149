#include "game/opponents/Monster_Second.h"

#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/opponents/MonsterChase.h"
#include "game/opponents/MonsterPrey.h"
#include "game/opponents/NavRandom.h"

REGISTER_DERIVED_COMPONENT(Monster_Second, Monster_Base, SpeedWalk, SpeedRun, RandomNavMeshValue);

void Monster_Second::Start() { MonsterChase::Fetch(*this); }

void Monster_Second::Update() {
    if (!_isStartFind || IsStop) return;
    MonsterChase::Step(*this);
}

void Monster_Second::OnTriggerEnter(engine::Collider& other) { MonsterChase::Touch(*this, other, "B"); }

void Monster_Second::StartFind() { _isStartFind = true; }

void Monster_Second::Attack() { _target = MonsterPrey::PlayerTransform(); }

void Monster_Second::ClearAttack() {
    _target = nullptr;
    _isAttack = false;
}

void Monster_Second::Init() {
    MonsterChase::Fetch(*this);
    _nextPosition = RandomNavMeshLocation(RandomNavMeshValue);
    MonsterChase::Play(*this, "Walk");
}

void Monster_Second::ChangeSpeed(float speed) {
    MonsterChase::Fetch(*this);
    if (_agent) _agent->speed = speed;
}

glm::vec3 Monster_Second::RandomNavMeshLocation(float radius) {
    return NavRandom::Around(NavRandom::LevelCenter(), radius);
}

glm::vec3 Monster_Second::RandomNavMeshLocationNoPoint(float radius) {
    return NavRandom::Around(transform().position(), radius);
}
