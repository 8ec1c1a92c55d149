/*
 * Runs a chaser by flags. Follow starts an anger routine that sets _isFollow after its wait;
 * Update then heads for the player each frame and strikes once the sphere check finds something.
 * Stop ends the run but keeps _isAttack, which the next chase clears. After EndGame, Update and a
 * pending anger both give up.
 */
#include "game/opponents/Enemy.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "game/play/P_Controller.h"

REGISTER_DERIVED_COMPONENT(Enemy, RagdollBase);

void Enemy::Start() {
    _agent.Reset(gameObject().GetComponent<engine::NavMeshAgent>());
}

void Enemy::Follow() {
    OnAngryFollow.Invoke();
    StopRoutine("FollowRoutine");
    StartRoutine("FollowRoutine", FollowRoutine());
}

engine::Routine Enemy::FollowRoutine() {
    if (AngryEffect) AngryEffect->SetActive(true);
    PlayAnimation(GameEnum::FamilyAnimType::Angry);
    co_await engine::WaitForSeconds(AngrySeconds);
    // an ended level keeps everyone where they stand
    if (_isEndGame) co_return;
    _isFollow = true;
    _isAttack = false;
    if (_agent) {
        _agent->SetIsStopped(false);
        _agent->speed = Speed;
    }
    PlayAnimation(GameEnum::FamilyAnimType::Run);
}

void Enemy::Update() {
    if (_isEndGame || !_isFollow || !P_Controller::HasInstance()) return;
    P_Controller& player = P_Controller::Instance();
    if (_agent) _agent->SetDestination(player.CharacterPosition());
    // The destination is set before this check, so a shielded player is still followed and can be
    // struck once the shield is gone.
    if (_isAttack || player.IsShield()) return;
    // Mask alone decides what counts as a hit; the colliders found are not examined further.
    if (engine::Physics::OverlapSphere(transform().position(), AreaAttack, static_cast<std::uint32_t>(Mask)).empty())
        return;
    Attack();
    player.BeforeDeath();
}

void Enemy::Stop() {
    _isFollow = false;
    if (_agent) {
        _agent->SetIsStopped(true);
        _agent->speed = 0.f;
    }
    PlayAnimation(GameEnum::FamilyAnimType::Angry);
    if (AngryEffect) AngryEffect->SetActive(false);
}

void Enemy::Attack() {
    _isAttack = true;
    Stop();
    // Stop plays the angry pose, so the strike must be played after it.
    PlayAnimation(GameEnum::FamilyAnimType::Attack);
}

void Enemy::Cry() {
    // a chase still in its anger would start after the tears
    StopRoutine("FollowRoutine");
    Stop();
    PlayAnimation(GameEnum::FamilyAnimType::Cry);
}

void Enemy::EndGame() {
    _isEndGame = true;
    StopRoutine("FollowRoutine");
    Stop();
}
