#include "game/opponents/Monster_Six.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/opponents/MonsterHunt.h"
#include "game/opponents/NavRandom.h"
#include "game/opponents/OpponentEnums.h"

REGISTER_DERIVED_COMPONENT(Monster_Six, Monster_Base, AttackType, Radius, RadiusAttack, Mask, SpeedWalk, SpeedRun,
                           RandomNavMeshValue, PositionBack);

namespace {
constexpr float kAtPost = 1.f;
constexpr float kAwakeRadius = 50.f;
constexpr float kReturnRadius = 5.f;
constexpr float kDeadRadius = 1.f;
}  // namespace

void Monster_Six::Start() {
    MonsterHunt::Fetch(*this);
    Init();
}

void Monster_Six::Update() {
    // The walk back to the post goes on whatever IsStop says.
    if (_isBack && PositionBack) {
        const glm::vec3 post = PositionBack->position();
        if (glm::distance(transform().position(), post) <= kAtPost) {
            MonsterHunt::Play(*this, "Idle");
        } else {
            MonsterHunt::Play(*this, "Walk");
            MonsterHunt::SetDestination(*this, post);
        }
    }
    if (!_isStartFind || IsStop) return;
    MonsterHunt::Step(*this);
}

void Monster_Six::ClearAttack() {
    Radius = kReturnRadius;
    _isStartFind = false;
    _isBack = true;
    ChangeSpeed(SpeedWalk);
}

void Monster_Six::AttackNow() {
    Radius = kAwakeRadius;
    _isStartFind = true;
    _isBack = false;
}

void Monster_Six::Die() {
    MonsterHunt::Fetch(*this);
    _isBack = false;
    Radius = kDeadRadius;
    if (_anim) _anim->SetTrigger("Die");
    ChangeSpeed(0.f);
    _isStartFind = false;
}

void Monster_Six::Init() {
    MonsterHunt::Fetch(*this);
    _nextPosition = RandomNavMeshLocationNoPoint(RandomNavMeshValue);
    if (_anim) _anim->SetTrigger("Sit");
}

void Monster_Six::ChangeSpeed(float speed) {
    MonsterHunt::Fetch(*this);
    if (_agent) _agent->speed = speed;
}

glm::vec3 Monster_Six::RandomNavMeshLocation(float radius) { return NavRandom::Around(NavRandom::LevelCenter(), radius); }

glm::vec3 Monster_Six::RandomNavMeshLocationNoPoint(float radius) {
    return NavRandom::Around(transform().position(), radius);
}
