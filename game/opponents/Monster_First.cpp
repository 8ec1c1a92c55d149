#include "game/opponents/Monster_First.h"

#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/opponents/MonsterHunt.h"
#include "game/opponents/NavRandom.h"
#include "game/opponents/OpponentEnums.h"

REGISTER_DERIVED_COMPONENT(Monster_First, Monster_Base, AttackType, Radius, RadiusAttack, Mask, SpeedWalk, SpeedRun,
                           RandomNavMeshValue);

void Monster_First::Start() { MonsterHunt::Fetch(*this); }

void Monster_First::Update() {
    if (!_isStartFind || IsStop) return;
    MonsterHunt::Step(*this);
}

void Monster_First::StartFind() { _isStartFind = true; }

void Monster_First::Init() {
    MonsterHunt::Fetch(*this);
    _nextPosition = RandomNavMeshLocationNoPoint(RandomNavMeshValue);
    MonsterHunt::Play(*this, "Walk");
}

void Monster_First::ChangeSpeed(float speed) {
    MonsterHunt::Fetch(*this);
    if (_agent) _agent->speed = speed;
}

glm::vec3 Monster_First::RandomNavMeshLocation(float radius) { return NavRandom::Around(NavRandom::LevelCenter(), radius); }

glm::vec3 Monster_First::RandomNavMeshLocationNoPoint(float radius) {
    return NavRandom::Around(transform().position(), radius);
}
