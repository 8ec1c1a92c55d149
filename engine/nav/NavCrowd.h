#pragma once

#include <cstdint>

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavTypes.h"

class dtCrowd;

namespace engine {

struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    // The agent counts as arrived, and stops steering, once its remaining distance is this or less.
    float stoppingDistance = 0.0f;
    int areaMask = kNavAllAreas;
    bool avoidance = true;  // steer around and keep apart from other agents

    bool operator==(const NavAgentParams&) const = default;
};

// Agents walking on one navmesh (DetourCrowd underneath). Paths are planned in full when a
// destination is set, so RemainingDistance and PathStatus are right at once, not a frame later.
class NavCrowd {
public:
    using AgentId = int;
    static constexpr AgentId kNoAgent = -1;

    explicit NavCrowd(std::shared_ptr<const NavMesh> mesh, int maxAgents = 64, float maxAgentRadius = 2.0f);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // kNoAgent when no mesh point lies near `position` or the crowd is full.
    AgentId AddAgent(glm::vec3 position, const NavAgentParams& params = {});
    void RemoveAgent(AgentId id);
    bool Contains(AgentId id) const;
    int AgentCount() const;

    const NavAgentParams& Params(AgentId id) const;
    void SetParams(AgentId id, const NavAgentParams& params);

    // Heads for the mesh point nearest to `point`; false (and the old path kept) when there is none.
    // Setting the same point again keeps the path and the arrival as they are.
    bool SetDestination(AgentId id, glm::vec3 point);
    // Forgets the destination and stands still: no path, remaining distance 0.
    void ResetPath(AgentId id);
    // A stopped agent stands still at once but keeps its destination and path; un-stopping resumes.
    void SetStopped(AgentId id, bool stopped);
    bool IsStopped(AgentId id) const;
    // Moves the agent to the mesh point nearest to `position` without walking; the path is dropped.
    bool Warp(AgentId id, glm::vec3 position);

    glm::vec3 Position(AgentId id) const;
    glm::vec3 Velocity(AgentId id) const;
    bool HasPath(AgentId id) const;
    // Where the agent is actually heading: the destination on the mesh, or the reachable point
    // nearest to it when the path is partial.
    glm::vec3 SteeringTarget(AgentId id) const;
    NavPathStatus PathStatus(AgentId id) const;
    // Along the path from the agent to its end; 0 without a destination.
    float RemainingDistance(AgentId id) const;
    // RemainingDistance(id) <= distance, without measuring the path when the straight line to
    // its end is already longer (a path never is shorter).
    bool IsWithin(AgentId id, float distance) const;
    bool HasArrived(AgentId id) const;
    // The path still to walk, from the agent's position, for drawing.
    NavPath Path(AgentId id) const;

    void Update(float dt);

    const NavMesh& Mesh() const { return *_mesh; }

private:
    struct Agent;
    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const;
    };

    Agent* Find(AgentId id);
    const Agent* Find(AgentId id) const;
    int FilterSlot(int areaMask);
    void ApplyParams(Agent& agent);
    void StandStill(Agent& agent);
    bool PlanPath(Agent& agent, unsigned int endRef, glm::vec3 endPos);
    float PathDistance(const Agent& agent) const;
    void UpdateArrival(Agent& agent);

    std::shared_ptr<const NavMesh> _mesh;
    std::unique_ptr<dtCrowd, CrowdDeleter> _crowd;
    std::vector<Agent> _agents;
    std::vector<int> _filterMasks;  // area mask of each crowd filter slot
    float _maxAgentRadius;
};

}  // namespace engine
