#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/MonoBase.h"
#include "game/foundation/OwnRandom.h"

namespace engine {
class Animator;
class BoxCollider;
class NavMeshAgent;
}  // namespace engine

class BotBody;
class BotCatch;
class ItemBase;
class UI_Name;

// A rival's brain: wanders in the waiting room until the level starts, then fetches free items
// and carries them to the delivery target, roams once the bots' quota of claims is reached, and
// dies when a monster catches it.
class BotAI : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    engine::Ref<UI_Name> Name;
    engine::Ref<::BotCatch> BotCatch;
    float SpeedBody = 0.f;
    float SpeedCardBoard = 0.f;

    // Raised once, after the found notice was shown. The bot's own carrier drops its load here.
    engine::Callback<> DeathCallback;

    // The display name (SetName also writes the label).
    std::string MyName;
    // While true the per-frame steering is skipped; the routines go on.
    bool IsStop = false;
    bool IsDeath() const { return _isDeath; }

    // Fetches the agent, animator, collider and body and starts the waiting-room wander.
    void Start() override;
    void Update() override;

    // The level started: search for items.
    void StartFind();
    void SetName(const std::string& myName);
    // A second call does nothing.
    void Death();
    // Asks the mission for a new target item and starts a fresh item check.
    void FindItem();
    void GotoTable(bool status);
    void Stopped();
    void ResetMove();
    void SetSpeed(float speed);
    // Random navmesh points (area 1) within `radius` of the bot / of the waiting room; the
    // origin when none is found.
    glm::vec3 RandomNavMeshLocation(float radius);
    glm::vec3 RandomNavMeshLocationCenter(float radius);

    // --- state, read by tests and the simulator ---
    bool IsStartFind() const { return _isStartFind; }
    bool IsGotoTable() const { return _isGotoTable; }
    ItemBase* Target() const;
    glm::vec3 MovingRandomOnNavMesh() const { return _movingRandomOnNavMesh; }
    engine::NavMeshAgent* Agent() const;
    // The bot's own stream: its wander pauses and points, its roam points and its choice of item.
    engine::RandomStream& Random() { return _random.Of(gameObject()); }

private:
    engine::Routine RunRandomRoutine();
    engine::Routine CheckItemRoutine();
    engine::Routine DeathRoutine();
    // Own components, fetched on first use (a level may start before the bot's first frame).
    void Fetch();
    void SetDestination(const glm::vec3& point);
    void SetRun(bool status);

    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<ItemBase> _target;
    engine::Ref<engine::Animator> _anim;
    bool _isGotoTable = false;
    bool _isDeath = false;
    bool _isStartFind = false;
    glm::vec3 _movingRandomOnNavMesh{0.f};
    engine::Ref<engine::BoxCollider> _box;
    engine::Ref<BotBody> _botBody;
    Pellan::OwnRandom _random{"BotAI"};
};
