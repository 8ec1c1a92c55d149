/*
 * Runs a watcher whose state lives in a few flags. Update reads the sight and lets Follow begin a
 * chase or ResetToPath end it, then steers the agent and looks for a strike. Attack sets
 * _isAttack, which makes Update return at once until RebornRoutine clears it; EndGame sets
 * _isEndGame, which stays set. NavMove moves the object along its path and _agent moves it in a
 * chase or back to its spot, so Follow stops the first before it releases the second.
 */
#include "game/opponents/EnemyPath.h"

#include <algorithm>
#include <cstdint>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/WaypointMover.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SightDetector.h"
#include "game/foundation/Tags.h"
#include "game/play/P_Body.h"
#include "game/play/P_Callback.h"
#include "game/play/P_Controller.h"

REGISTER_DERIVED_COMPONENT(EnemyPath, RagdollBase, Sight, NavMove);

namespace {
// Instance() is used unchecked here, so the caller must know the controller exists; Update tests
// HasInstance first. A player without a body counts as not hidden.
bool PlayerInCardboard() {
    const P_Body* body = P_Controller::Instance().CharacterBody.Get();
    return body && body->IsChangeBody();
}
}  // namespace

bool EnemyPath::HasPath() const {
    return NavMove && NavMove->HasPath();
}

void EnemyPath::SetSight(bool active) {
    if (Sight) Sight->gameObject().SetActive(active);
}

void EnemyPath::Start() {
    _agent.Reset(gameObject().GetComponent<engine::NavMeshAgent>());
    if (P_Callback::HasInstance()) {
        P_Callback::Instance().PlayerRebornCallback.Add(Token(), [this] {
            // A second rebirth during the wait drops the first one's timer, so the watch resumes a
            // full delay after the latest rebirth.
            StopRoutine("RebornRoutine");
            StartRoutine("RebornRoutine", RebornRoutine());
        });
    }
    if (HasPath()) {
        PlayAnimation(GameEnum::FamilyAnimType::Walk);
    } else {
        _startPosition = transform().position();
        _startRotation = transform().rotation();
    }
}

engine::Routine EnemyPath::RebornRoutine() {
    co_await engine::WaitForSeconds(RebornWatchDelay);
    _isAttack = false;
    SetSight(true);
    ResetToPath();
}

void EnemyPath::Update() {
    if (_isAttack || _isEndGame || !P_Controller::HasInstance()) return;
    P_Controller& player = P_Controller::Instance();

    // A player in the box counts as unseen even inside the cone, so a running chase falls through
    // to the branch that gives up.
    if (Sight && Sight->HasSeen() && !PlayerInCardboard()) {
        for (const auto& seen : Sight->SeenObjects()) {
            if (seen && seen->CompareTag(Tags::Player) && !_isFollow) Follow();
        }
    } else if (_isFollow && !_isResume) {
        _isResume = true;
        ResetToPath();
    }

    // Tested after the sight step: a chase begun this frame gets its destination at once, and one
    // just given up gets none.
    if (_isFollow) {
        if (_agent) _agent->SetDestination(player.CharacterPosition());
        // The shield holds off only the strike; the run after the player goes on. Attack clears
        // _isFollow through Stop, so one chase strikes once.
        if (!_isAttack && !player.IsShield() &&
            !engine::Physics::OverlapSphere(transform().position(), AreaAttack, static_cast<std::uint32_t>(Mask))
                 .empty()) {
            Attack();
            player.BeforeDeath();
        }
    }

    if (_isResetNoPath && _agent) {
        _agent->SetDestination(_startPosition);
        // On the ground: the agent stands its object on the mesh, a little off the height it was
        // made at. An agent that stops short of its destination is there at its stopping distance.
        const glm::vec3 off = transform().position() - _startPosition;
        // The margin lets an agent that halts right at its stopping distance still count as
        // arrived: a distance of 0.5 gives 0.55, while 0 gives 0.05 and SpotReached wins with 0.1.
        const float reached = std::max(SpotReached, _agent->stoppingDistance + 0.05f);
        if (glm::length(glm::vec3(off.x, 0.f, off.z)) <= reached) {
            // This block runs again every frame at the spot, so setting the facing in rotate mode
            // would undo the sweep each time.
            if (!_isRotateMode) transform().SetRotation(_startRotation);
            _agent->speed = 0.f;
            _agent->SetIsStopped(true);
            PlayAnimation(GameEnum::FamilyAnimType::Idle);
            // Listeners must bear the repeated false; EnemyRotate does so with its _isRestart
            // flag.
            OnDetect.Invoke(false);
        }
    }
}

void EnemyPath::Follow() {
    // an ended level keeps everyone where they stand (the prank level may still ask)
    if (_isEndGame) return;
    OnAngryFollow.Invoke();
    if (NavMove) NavMove->Stop();
    _isFollow = true;
    _isResume = false;
    // Ends a walk back that is still under way. Left set, the last block of Update would overwrite
    // the chase destination with the start position in each frame.
    _isResetNoPath = false;
    if (_agent) {
        // The agent may still be stopped, with zero speed, from standing at its spot, so both are
        // restored.
        _agent->SetIsStopped(false);
        _agent->speed = Speed;
    }
    SetSight(true);
    PlayAnimation(GameEnum::FamilyAnimType::Run);
    OnDetect.Invoke(true);
}

void EnemyPath::Stop() {
    _isFollow = false;
    if (_agent) {
        _agent->SetIsStopped(true);
        _agent->speed = 0.f;
    }
    PlayAnimation(GameEnum::FamilyAnimType::Angry);
    if (AngryEffect) AngryEffect->SetActive(false);
}

void EnemyPath::Attack() {
    _isAttack = true;
    // Stop comes first because it plays the Angry animation, which the Attack animation must then
    // replace.
    Stop();
    PlayAnimation(GameEnum::FamilyAnimType::Attack);
    SetSight(false);
}

void EnemyPath::Cry() {
    Stop();
    PlayAnimation(GameEnum::FamilyAnimType::Cry);
    SetSight(false);
}

void EnemyPath::EndGame() {
    _isEndGame = true;
    // the path mover would otherwise walk on by itself
    if (NavMove) NavMove->Stop();
    Stop();
}

void EnemyPath::ResetToPath() {
    _isFollow = false;
    if (HasPath()) {
        if (_agent) _agent->speed = Speed;
        NavMove->Reverse();
        NavMove->Play();
        PlayAnimation(GameEnum::FamilyAnimType::Walk);
    } else {
        // From here Update steers the agent to _startPosition each frame; only Follow clears the
        // flag.
        _isResetNoPath = true;
        // Walking back: after a strike the agent stood stopped.
        if (_agent) {
            _agent->SetIsStopped(false);
            _agent->speed = Speed;
        }
    }
    SetSight(true);
}

void EnemyPath::RotateMode() {
    _isRotateMode = true;
}
