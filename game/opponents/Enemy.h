#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/play/RagdollBase.h"

namespace engine {
class NavMeshAgent;
}

// A family member who stands at its pose until the prank level sends it after the player (the
// item was taken): 2 s of anger, then it runs after the player and strikes when the player comes
// within AreaAttack. A strike starts the player's delayed death; the reborn shield keeps it off.
class Enemy : public RagdollBase {
public:
    static constexpr float AngrySeconds = 2.f;

    // Fetches the agent.
    void Start() override;
    // The chase, unless the level is over or no chase runs.
    void Update() override;

    // Anger, then the chase (restarts the anger of a chase already begun).
    void Follow() override;
    // Standing, angry, the anger effect off.
    void Stop();
    void Attack();
    void Cry() override;
    // The level is over: it stops and never moves again.
    void EndGame() override;

    // --- state, read by tests ---
    bool IsFollow() const { return _isFollow; }
    bool IsAttack() const { return _isAttack; }
    bool IsEndGame() const { return _isEndGame; }

private:
    engine::Routine FollowRoutine();

    engine::Ref<engine::NavMeshAgent> _agent;
    bool _isFollow = false;
    bool _isAttack = false;
    bool _isEndGame = false;
};
