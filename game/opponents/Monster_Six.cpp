/*
 * Runs a hunter that rests at a post, steered by two flags: _isStartFind marks it awake and
 * _isBack drives the walk home. AttackNow and ClearAttack set them to opposite values, while Die
 * clears both. Radius changes with each switch: 50 when woken, 5 on the way back, 1 when dead.
 */
#include "game/opponents/Monster_Six.h"

#include <glm/geometric.hpp>

#include "engine/core/Reflection.h"

REGISTER_DERIVED_COMPONENT(Monster_Six, MonsterHunter, PositionBack);

namespace {
constexpr float kAtPost = 1.f;
constexpr float kAwakeRadius = 50.f;
constexpr float kReturnRadius = 5.f;
constexpr float kDeadRadius = 1.f;
}  // namespace

void Monster_Six::Start() {
    Fetch();
    Init();
}

void Monster_Six::Update() {
    if (_isBack && PositionBack) {
        const glm::vec3 post = PositionBack->position();
        if (glm::distance(transform().position(), post) <= kAtPost) {
            Play("Idle");
        } else {
            Play("Walk");
            SetDestination(post);
        }
    }
    MonsterHunter::Update();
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
    // Needed before SetTrigger, which does not look up the animator itself.
    Fetch();
    _isBack = false;
    Radius = kDeadRadius;
    SetTrigger("Die");
    ChangeSpeed(0.f);
    _isStartFind = false;
}

void Monster_Six::Init() {
    Fetch();
    _nextPosition = PatrolPoint();
    SetTrigger("Sit");
}
