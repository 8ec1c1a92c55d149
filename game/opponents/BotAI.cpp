/*
 * Steers a bot through its nav agent, in phases kept by a few flags. Before StartFind a routine
 * picks wander points; after it, Update sets the destination each frame while a second routine
 * checks whether the target item is still free. Carrying is reported from outside through
 * GotoTable, and a disguise is read from BotBody. Death is final: it ends steering and the running
 * routines, then starts one last routine that removes the object.
 */
#include "game/opponents/BotAI.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "game/foundation/PoolConstants.h"
#include "game/foundation/PoolUtils.h"
#include "game/foundation/SoundUtils.h"
#include "game/hud/UI_Name.h"
#include "game/hud/UI_WasFound.h"
#include "game/opponents/BotBody.h"
#include "game/opponents/BotCatch.h"
#include "game/opponents/NavRandom.h"
#include "game/play/ItemBase.h"
#include "game/play/Mission.h"
#include "game/play/MissionTarget.h"

REGISTER_COMPONENT(BotAI, Name, BotCatch, SpeedBody, SpeedCardBoard);

namespace {
constexpr float kWanderRadius = 15.f;
constexpr float kRoamRadius = 30.f;
constexpr float kArrived = 0.5f;
constexpr float kItemCheckSeconds = 0.5f;
constexpr float kDeathLookSeconds = 0.15f;
constexpr float kDeathRemoveSeconds = 2.5f;
constexpr float kCatchEffectSeconds = 1.f;

Mission* CurrentMission() {
    return Mission::HasInstance() ? &Mission::Instance() : nullptr;
}
}  // namespace

void BotAI::Start() {
    Fetch();
    // A level that starts on its first frame may have sent the bot searching already.
    if (!_isStartFind && !_isDeath) StartRoutine("RunRandomRoutine", RunRandomRoutine());
}

// Fills just the references that are still empty, so any entry point may call it, even before
// Start. The animator is looked for on the bot itself first, then among its children.
void BotAI::Fetch() {
    if (!_agent) _agent = gameObject().GetComponent<engine::NavMeshAgent>();
    if (!_anim) {
        _anim = gameObject().GetComponent<engine::Animator>();
        if (!_anim) _anim = gameObject().GetComponentInChildren<engine::Animator>(true);
    }
    if (!_box) _box = gameObject().GetComponent<engine::BoxCollider>();
    if (!_botBody) _botBody = gameObject().GetComponent<BotBody>();
}

engine::Routine BotAI::RunRandomRoutine() {
    while (true) {
        // The pause comes first, so a bot whose search begins before it is over takes no wander
        // step at all.
        co_await engine::WaitForSeconds(Random().Range(2.f, 4.f));
        SetRun(true);
        // Points are drawn around the waiting room, not around the bot, so repeated wandering
        // cannot drift away from it.
        _movingRandomOnNavMesh = RandomNavMeshLocationCenter(kWanderRadius);
        SetDestination(_movingRandomOnNavMesh);
    }
}

void BotAI::StartFind() {
    if (_isDeath) return;
    Fetch();
    _isStartFind = true;
    // Gives Update a place to roam to in case FindItem yields no target.
    _movingRandomOnNavMesh = RandomNavMeshLocation(kRoamRadius);
    if (_botBody) _botBody->InitChangeBody();
    FindItem();
    // Left running, the wander would keep replacing the roam point with one near the waiting room.
    StopRoutine("RunRandomRoutine");
}

void BotAI::FindItem() {
    Mission* mission = CurrentMission();
    _target = mission ? mission->FindItemRandom(Random()) : nullptr;
    // A check that calls FindItem returns right after, so the new routine takes its place and they
    // do not pile up.
    StartRoutine(CheckItemRoutine());
}

engine::Routine BotAI::CheckItemRoutine() {
    while (true) {
        co_await engine::WaitForSeconds(kItemCheckSeconds);
        Mission* mission = CurrentMission();
        if (mission && mission->IsEndFindItem() && !_isGotoTable && !_isDeath) {
            // Without a target Update falls through to roaming.
            _target = nullptr;
            continue;
        }
        // While the bot carries, _isGotoTable keeps its own caught item from being replaced. After
        // the delivery the next check, at most 0.5 s later, looks for another item if the old one
        // still counts as caught.
        if (_target && _target->IsCatch() && !_isGotoTable && !_isDeath) {
            _target = nullptr;
            FindItem();
            co_return;
        }
    }
}

// The order of the branches is their priority: a disguise comes before the delivery, the delivery
// before fetching, and roaming is what remains.
void BotAI::Update() {
    if (_isDeath || !_isStartFind || IsStop) return;
    if (_botBody && _botBody->IsChangeBody) {
        SetDestination(_botBody->NavMeshRandomPos);
    } else if (_isGotoTable) {
        if (MissionTarget::HasInstance()) SetDestination(MissionTarget::Instance().transform().position());
    } else if (_target) {
        SetDestination(_target->transform().position());
        SetRun(true);
    } else {
        SetDestination(_movingRandomOnNavMesh);
        if (_agent && _agent->IsWithin(kArrived)) {
            // The new roam point is handed to the agent on the next frame.
            _movingRandomOnNavMesh = RandomNavMeshLocation(kRoamRadius);
        }
    }
}

void BotAI::SetName(const std::string& myName) {
    MyName = myName;
    if (Name) Name->SetName(myName);
}

void BotAI::Death() {
    if (_isDeath) return;
    Fetch();
    _isDeath = true;
    if (_agent) _agent->SetEnabled(false);
    // the monsters' spheres must not find a dead bot again
    if (_box) _box->SetEnabled(false);
    Pellan::SoundUtils::Death();
    if (_botBody) _botBody->StopChangeBody();
    // This must come before DeathRoutine is started, or it would stop that one too.
    StopAllRoutines();
    StartRoutine(DeathRoutine());
    UI_WasFound::Instance().Show(MyName);
    // The object still exists here, as DeathRoutine destroys it later, so the carrier can drop its
    // load first.
    DeathCallback.Invoke();
}

engine::Routine BotAI::DeathRoutine() {
    co_await engine::WaitForSeconds(kDeathLookSeconds);
    // Restores the plain look, since Death also stopped the timer that would have ended a
    // disguise.
    if (_botBody) _botBody->ChangeBody(GameEnum::BodyType::Body);
    // a missing effect must not keep the dead bot in the level
    Pellan::PoolUtils::SpawnOrLog("BotAI", PoolConstants::Catch, transform().position(), glm::quat(1.f, 0.f, 0.f, 0.f),
                                  kCatchEffectSeconds);
    if (_anim) _anim->SetTrigger("Dead");
    co_await engine::WaitForSeconds(kDeathRemoveSeconds);
    engine::Destroy(gameObject());
}

void BotAI::GotoTable(bool status) {
    _isGotoTable = status;
}

void BotAI::Stopped() {
    if (_isDeath || !_agent) return;
    _agent->speed = 0.f;
    _agent->SetIsStopped(true);
}

void BotAI::ResetMove() {
    Fetch();
    if (!_agent) return;
    _agent->SetIsStopped(false);
    // Stopped sets the speed to zero, so it has to be chosen again from the current look.
    _agent->speed = _botBody && _botBody->IsChangeBody ? SpeedCardBoard : SpeedBody;
}

void BotAI::SetSpeed(float speed) {
    Fetch();
    if (_agent) _agent->speed = speed;
}

glm::vec3 BotAI::RandomNavMeshLocation(float radius) {
    return NavRandom::Around(Random(), transform().position(), radius);
}

glm::vec3 BotAI::RandomNavMeshLocationCenter(float radius) {
    return NavRandom::Around(Random(), NavRandom::WaitRoomCenter(), radius);
}

ItemBase* BotAI::Target() const {
    return _target.Get();
}

engine::NavMeshAgent* BotAI::Agent() const {
    return _agent.Get();
}

void BotAI::SetDestination(const glm::vec3& point) {
    // Death disables the agent, and a disabled agent is given no destination.
    if (_agent && _agent->enabled()) _agent->SetDestination(point);
}

void BotAI::SetRun(bool status) {
    if (_anim) _anim->SetBool("IsRun", status);
}
