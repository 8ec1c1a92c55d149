#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavTypes.h"

namespace engine {

class NavSystem;

// Walks its object over the scene's navmesh. The agent moves the object's position (and turns
// it to face where it walks) after every Update; code that moves the object itself teleports
// the agent there. Until the scene has a navmesh, or while the component is disabled, the agent
// is not on the mesh: it does not move, SetDestination answers false and distances are 0.
class NavMeshAgent : public Component {
public:
    // --- serialized settings; changes take effect in the same frame ---
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;  // the object's pivot above the mesh surface
    int areaMask = kNavAllAreas;
    bool obstacleAvoidance = true;
    bool updateRotation = true;

    // Heads for the mesh point nearest to `target`. False, and nothing changes, when the agent
    // is not on a navmesh or no mesh point is near the target.
    bool SetDestination(glm::vec3 target);
    glm::vec3 destination() const { return _destination; }
    bool hasPath() const;
    NavPathStatus pathStatus() const;
    // Along the path to its end; 0 without a path.
    float remainingDistance() const;
    // remainingDistance() <= distance; cheap while the straight line is longer.
    bool IsWithin(float distance) const;
    glm::vec3 velocity() const;
    bool isOnNavMesh() const;

    // A stopped agent stands still at once and keeps its destination; un-stopping walks on.
    bool isStopped() const { return _isStopped; }
    void SetIsStopped(bool stopped);
    // Drops the destination; the agent stands where it is.
    void ResetPath();
    // Moves the agent and its object to the mesh point nearest to `position` without walking;
    // the path is dropped. False when no mesh point is near.
    bool Warp(glm::vec3 position);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavSystem;
    NavAgentParams CurrentParams() const;
    // Called by the system: onto its crowd, after the crowd has moved, and when it goes away.
    bool Join(NavSystem& system, glm::vec3 feet);
    void Leave();
    void SyncToCrowd();
    void SyncFromCrowd(float dt);
    NavCrowd* Crowd() const;

    NavSystem* _system = nullptr;
    NavCrowd::AgentId _id = NavCrowd::kNoAgent;
    NavAgentParams _applied;
    glm::vec3 _destination{0.0f};
    bool _hasDestination = false;
    bool _isStopped = false;
    glm::vec3 _placed{0.0f};  // where the agent last put its object
    float _turnStep = -1.0f;  // the last frame's most turn in degrees, and the cosine of its half
    float _turnStepCos = 1.0f;
};

}  // namespace engine
