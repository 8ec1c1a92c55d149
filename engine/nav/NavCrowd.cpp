/*
 * Moves agents over a navmesh with a Detour crowd and keeps, beside each crowd agent, a record of
 * its destination, arrival and stop state. A new destination is put on the mesh, then either the
 * end of the current corridor slides there or a full path is searched and written straight into
 * the crowd agent, without the crowd's own request queue. ApplyParams turns the record into crowd
 * parameters, so the flags it reads must be set before it is called. Update steps the crowd and
 * then checks each active agent for arrival, which may switch its steering off or on again.
 */
#include "engine/nav/NavCrowd.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <type_traits>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshImpl.h"

namespace engine {

// The header names the ref type without including Detour. With 64-bit polygon refs the parameter
// would cut them short, so such a build has to stop here.
static_assert(std::is_same_v<dtPolyRef, unsigned int>, "NavCrowd::PlanPath passes polygon refs as unsigned int");

namespace {

constexpr int kMaxPathPolys = 256;
constexpr int kDistanceCorners = 32;
constexpr int kDrawCorners = 256;
// Without a stopping distance an agent creeps in ever slower (the crowd brakes towards the
// goal); this close it has arrived.
constexpr float kArriveEpsilon = 0.05f;
// An arrived agent pushed this far past its stopping distance walks back.
constexpr float kArriveHysteresis = 0.25f;
// A destination that moved less than this slides the path end instead of planning anew
// (chasing a moving target every frame); after this many slides the path is planned in full.
constexpr float kSlideDistance = 1.0f;
constexpr int kMaxSlides = 30;
// Longer frames are split so a hitch cannot carry an agent past a corner.
constexpr float kMaxStep = 0.1f;

// Detour takes points as three consecutive floats, which is how glm lays out a vec3. The pointer
// is good only as long as `v` lives.
const float* Ptr(const glm::vec3& v) {
    return &v.x;
}
glm::vec3 Vec(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace

// An AgentId is the index into _agents, while CrowdIndex is the slot inside the crowd. The two can
// differ: Warp takes a new crowd slot under the same id.
struct NavCrowd::Agent {
    bool Active = false;
    int CrowdIndex = -1;
    NavAgentParams Params;
    int Filter = 0;
    bool HasDestination = false;
    glm::vec3 Requested{0.0f};  // as asked, before putting it on the mesh
    glm::vec3 Target{0.0f};     // where the path ends
    // The path ends short of the requested point. SetDestination never slides such a path but
    // plans it anew.
    bool Partial = false;
    bool Arrived = false;
    bool Stopped = false;
    int Slides = 0;
    // The corners the crowd found in its last update are still this agent's path: nothing of
    // the agent (its path, target, parameters, place) changed since.
    bool CornersFresh = false;
};

// Detour allocates the crowd with its own allocator, so it has to go back through dtFreeCrowd and
// not through delete.
void NavCrowd::CrowdDeleter::operator()(dtCrowd* crowd) const {
    dtFreeCrowd(crowd);
}

NavCrowd::NavCrowd(std::shared_ptr<const NavMesh> mesh, int maxAgents, float maxAgentRadius)
    : _mesh(std::move(mesh)), _maxAgentRadius(maxAgentRadius) {
    assert(_mesh && "NavCrowd needs a navmesh");
    _crowd.reset(dtAllocCrowd());
    // The crowd only reads the mesh; Detour's interface just is not const.
    const bool ok = _crowd && _crowd->init(maxAgents, maxAgentRadius, _mesh->Internals().Mesh.get());
    assert(ok && "NavCrowd: DetourCrowd init failed");
    (void)ok;
    // Entry i of _filterMasks describes the crowd's filter i, so both are set together. Slot 0
    // must be the one for all areas, since FilterSlot falls back to it when the slots run out.
    _filterMasks.push_back(kNavAllAreas);
    _crowd->getEditableFilter(0)->setIncludeFlags(0xffff);
}

// Defined here because the vector of agents can only be destroyed where Agent is a complete type.
NavCrowd::~NavCrowd() = default;

NavCrowd::Agent* NavCrowd::Find(AgentId id) {
    if (id < 0 || id >= static_cast<int>(_agents.size()) || !_agents[id].Active) {
        return nullptr;
    }
    return &_agents[id];
}

const NavCrowd::Agent* NavCrowd::Find(AgentId id) const {
    return const_cast<NavCrowd*>(this)->Find(id);
}

// Finds the crowd filter for a mask, or claims the next one. Only the low 16 bits count, as
// Detour's polygon flags are 16 bits wide: 0x10003 and 0x3 share a slot. Slots are not given back
// when agents leave, so the limit applies to the different masks seen over the crowd's whole life.
int NavCrowd::FilterSlot(int areaMask) {
    const int flags = areaMask & 0xffff;
    for (int i = 0; i < static_cast<int>(_filterMasks.size()); ++i) {
        if ((_filterMasks[i] & 0xffff) == flags) {
            return i;
        }
    }
    if (static_cast<int>(_filterMasks.size()) >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
        Log::Error("NavCrowd: too many different area masks; agent walks on every area");
        return 0;
    }
    const int slot = static_cast<int>(_filterMasks.size());
    _filterMasks.push_back(areaMask);
    _crowd->getEditableFilter(slot)->setIncludeFlags(static_cast<unsigned short>(flags));
    return slot;
}

// Pushes the agent's record into the crowd. An agent that has no destination, is stopped or has
// arrived gets a top speed of 0 and no update flags, so it neither steers nor avoids others; its
// path stays in place. The ranges grow with the radius: 0.5 m gives a neighbour query of 6 m and a
// path optimization range of 15 m.
void NavCrowd::ApplyParams(Agent& agent) {
    agent.CornersFresh = false;
    const bool steering = agent.HasDestination && !agent.Stopped && !agent.Arrived;
    dtCrowdAgentParams p{};
    p.radius = std::min(agent.Params.radius, _maxAgentRadius);
    p.height = agent.Params.height;
    p.maxAcceleration = std::max(agent.Params.acceleration, 0.0f);
    p.maxSpeed = steering ? std::max(agent.Params.speed, 0.0f) : 0.0f;
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = static_cast<unsigned char>(agent.Filter);
    if (steering) {
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        if (agent.Params.avoidance) {
            p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        }
    }
    _crowd->updateAgentParameters(agent.CrowdIndex, &p);
}

// A top speed of 0 alone would let the agent glide on, because the crowd changes velocity by no
// more than the acceleration allows per step. Clearing the velocities ends the motion at once.
void NavCrowd::StandStill(Agent& agent) {
    agent.CornersFresh = false;
    dtCrowdAgent* ag = _crowd->getEditableAgent(agent.CrowdIndex);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    ag->desiredSpeed = 0.0f;
}

NavCrowd::AgentId NavCrowd::AddAgent(glm::vec3 position, const NavAgentParams& params) {
    const int filter = FilterSlot(params.areaMask);
    dtNavMeshQuery& query = *_mesh->Internals().Query;
    dtPolyRef ref = 0;
    glm::vec3 nearest;
    query.findNearestPoly(Ptr(position), Ptr(NavMesh::ProjectionExtents()), _crowd->getFilter(filter), &ref,
                          &nearest.x);
    // When nothing is found the ref stays 0 and `nearest` is not filled in, so it must not be read
    // before this test.
    if (!ref) {
        return kNoAgent;
    }
    dtCrowdAgentParams p{};
    p.radius = std::min(params.radius, _maxAgentRadius);
    p.height = params.height;
    p.queryFilterType = static_cast<unsigned char>(filter);
    const int index = _crowd->addAgent(Ptr(nearest), &p);
    if (index < 0) {
        return kNoAgent;
    }
    // Takes the lowest free id, so the id of a removed agent can later name a new one. Holders
    // should drop an id once they remove its agent.
    AgentId id = 0;
    while (id < static_cast<int>(_agents.size()) && _agents[id].Active) {
        ++id;
    }
    if (id == static_cast<int>(_agents.size())) {
        _agents.emplace_back();
    }
    Agent& agent = _agents[id];
    agent = Agent{};
    agent.Active = true;
    agent.CrowdIndex = index;
    agent.Params = params;
    agent.Filter = filter;
    ApplyParams(agent);
    return id;
}

void NavCrowd::RemoveAgent(AgentId id) {
    if (Agent* agent = Find(id)) {
        _crowd->removeAgent(agent->CrowdIndex);
        *agent = Agent{};
    }
}

bool NavCrowd::Contains(AgentId id) const {
    return Find(id) != nullptr;
}

int NavCrowd::AgentCount() const {
    return static_cast<int>(std::count_if(_agents.begin(), _agents.end(), [](const Agent& a) { return a.Active; }));
}

// For an unknown id, builds without asserts return a shared set of default parameters, so the
// reference is valid either way.
const NavAgentParams& NavCrowd::Params(AgentId id) const {
    const Agent* agent = Find(id);
    assert(agent && "NavCrowd::Params: unknown agent");
    static const NavAgentParams none;
    return agent ? agent->Params : none;
}

void NavCrowd::SetParams(AgentId id, const NavAgentParams& params) {
    Agent* agent = Find(id);
    assert(agent && "NavCrowd::SetParams: unknown agent");
    if (!agent) {
        return;
    }
    // Has to be worked out before the new parameters overwrite the old mask.
    const bool maskChanged = (params.areaMask & 0xffff) != (agent->Params.areaMask & 0xffff);
    agent->Params = params;
    agent->Filter = FilterSlot(params.areaMask);
    ApplyParams(*agent);
    if (maskChanged && agent->HasDestination) {
        const glm::vec3 destination = agent->Requested;
        // Without this SetDestination would see the same point again and return early, keeping a
        // path planned under the old mask. It also rules out a slide, so the path is searched in
        // full. If the new mask leaves no mesh near the point, the path is dropped.
        agent->HasDestination = false;
        if (!SetDestination(id, destination)) {
            ResetPath(id);
        }
    } else {
        UpdateArrival(*agent);
    }
}

// Searches the path at once and installs it in the crowd agent as if the crowd had found it
// itself. Returns false only when the agent's corridor has no first polygon, and then the old path
// is untouched. `endRef` must be a valid polygon that holds `endPos`.
bool NavCrowd::PlanPath(Agent& agent, unsigned int endRef, glm::vec3 endPos) {
    agent.CornersFresh = false;
    dtCrowdAgent* ag = _crowd->getEditableAgent(agent.CrowdIndex);
    const dtPolyRef startRef = ag->corridor.getFirstPoly();
    if (!startRef) {
        return false;
    }
    dtNavMeshQuery& query = *_mesh->Internals().Query;
    const dtQueryFilter* filter = _crowd->getFilter(agent.Filter);
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    const dtStatus status =
        query.findPath(startRef, endRef, ag->npos, Ptr(endPos), filter, polys, &count, kMaxPathPolys);
    glm::vec3 target = endPos;
    // A failed search leaves a path of a single polygon that ends where the agent stands, so the
    // corridor is never empty.
    if (dtStatusFailed(status) || count == 0) {
        polys[0] = startRef;
        count = 1;
        target = Vec(ag->npos);
    } else if (polys[count - 1] != endRef) {
        // The search ended on another polygon than the wanted one, so the path stops at that
        // polygon's point closest to the goal.
        if (dtStatusFailed(query.closestPointOnPoly(polys[count - 1], Ptr(endPos), &target.x, nullptr))) {
            target = Vec(ag->npos);
        }
    }
    agent.Partial = polys[count - 1] != endRef || (status & DT_PARTIAL_RESULT) != 0;

    ag->corridor.setCorridor(Ptr(target), polys, count);
    // Drops the cached walls around the agent, so the crowd gathers them again on its next update.
    ag->boundary.reset();
    ag->partial = agent.Partial;
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    // The path's own last polygon, so the crowd does not keep re-planning a partial path.
    ag->targetRef = polys[count - 1];
    dtVcopy(ag->targetPos, Ptr(target));
    // Clears what an earlier request may have left, so the crowd neither waits for a queued result
    // nor plans again over this path.
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0.0f;
    agent.Target = target;
    agent.Slides = 0;
    return true;
}

bool NavCrowd::SetDestination(AgentId id, glm::vec3 point) {
    Agent* agent = Find(id);
    assert(agent && "NavCrowd::SetDestination: unknown agent");
    if (!agent) {
        return false;
    }
    // Callers may set the same point every frame. Returning here keeps the arrival state, which
    // the code below would reset.
    if (agent->HasDestination && glm::distance(point, agent->Requested) < 1e-4f) {
        return true;
    }
    dtNavMeshQuery& query = *_mesh->Internals().Query;
    const dtQueryFilter* filter = _crowd->getFilter(agent->Filter);
    dtPolyRef endRef = 0;
    glm::vec3 endPos;
    query.findNearestPoly(Ptr(point), Ptr(NavMesh::ProjectionExtents()), filter, &endRef, &endPos.x);
    if (!endRef) {
        return false;
    }

    dtCrowdAgent* ag = _crowd->getEditableAgent(agent->CrowdIndex);
    bool slid = false;
    // Sliding needs a complete path and a small move, and its result must land on the wanted point
    // and polygon. The move is measured from the last slid end, not from the planned one, so many
    // small moves can add up to a long detour. That is why slides are counted: after a full plan
    // 30 may follow, and the 31st change plans again. If a check fails after moveTargetPosition
    // has already changed the corridor, PlanPath overwrites it.
    if (agent->HasDestination && ag->targetState == DT_CROWDAGENT_TARGET_VALID && !agent->Partial &&
        agent->Slides < kMaxSlides && glm::distance(endPos, agent->Target) < kSlideDistance &&
        ag->corridor.moveTargetPosition(Ptr(endPos), &query, filter) &&
        glm::distance(Vec(ag->corridor.getTarget()), endPos) < 0.01f && ag->corridor.getLastPoly() == endRef) {
        slid = true;
        ++agent->Slides;
        agent->Target = Vec(ag->corridor.getTarget());
        ag->targetRef = endRef;
        dtVcopy(ag->targetPos, ag->corridor.getTarget());
    }
    if (!slid && !PlanPath(*agent, endRef, endPos)) {
        return false;
    }
    agent->HasDestination = true;
    agent->Requested = point;
    // Cleared before ApplyParams so that the agent steers again. UpdateArrival then sets it
    // straight away if the new goal is already within the stopping distance.
    agent->Arrived = false;
    ApplyParams(*agent);
    UpdateArrival(*agent);
    return true;
}

// Clears the destination before ApplyParams, which therefore sets the top speed to 0. The Stopped
// flag is kept, so a stopped agent given a new destination still waits.
void NavCrowd::ResetPath(AgentId id) {
    Agent* agent = Find(id);
    if (!agent) {
        return;
    }
    _crowd->resetMoveTarget(agent->CrowdIndex);
    agent->HasDestination = false;
    agent->Arrived = false;
    agent->Partial = false;
    ApplyParams(*agent);
    StandStill(*agent);
}

void NavCrowd::SetStopped(AgentId id, bool stopped) {
    Agent* agent = Find(id);
    if (!agent || agent->Stopped == stopped) {
        return;
    }
    agent->Stopped = stopped;
    ApplyParams(*agent);
    if (stopped) {
        StandStill(*agent);
    } else {
        // Arrival is not checked while an agent is stopped, so it is caught up here.
        UpdateArrival(*agent);
    }
}

bool NavCrowd::IsStopped(AgentId id) const {
    const Agent* agent = Find(id);
    return agent && agent->Stopped;
}

// The new place is looked up before the agent leaves the crowd, so a failed warp changes nothing.
// Removing and adding it again gives it a new corridor and no velocity, while its id, parameters
// and Stopped flag stay.
bool NavCrowd::Warp(AgentId id, glm::vec3 position) {
    Agent* agent = Find(id);
    if (!agent) {
        return false;
    }
    dtPolyRef ref = 0;
    glm::vec3 nearest;
    _mesh->Internals().Query->findNearestPoly(Ptr(position), Ptr(NavMesh::ProjectionExtents()),
                                              _crowd->getFilter(agent->Filter), &ref, &nearest.x);
    if (!ref) {
        return false;
    }
    _crowd->removeAgent(agent->CrowdIndex);
    dtCrowdAgentParams p{};
    p.radius = std::min(agent->Params.radius, _maxAgentRadius);
    p.height = agent->Params.height;
    p.queryFilterType = static_cast<unsigned char>(agent->Filter);
    // The slot just freed is free again, so this cannot fail for want of room.
    agent->CrowdIndex = _crowd->addAgent(Ptr(nearest), &p);
    assert(agent->CrowdIndex >= 0);
    agent->HasDestination = false;
    agent->Arrived = false;
    agent->Partial = false;
    ApplyParams(*agent);
    return true;
}

// An unknown id yields the origin, which looks like a real position; use Contains to tell them
// apart.
glm::vec3 NavCrowd::Position(AgentId id) const {
    const Agent* agent = Find(id);
    return agent ? Vec(_crowd->getAgent(agent->CrowdIndex)->npos) : glm::vec3(0.0f);
}

glm::vec3 NavCrowd::Velocity(AgentId id) const {
    const Agent* agent = Find(id);
    return agent ? Vec(_crowd->getAgent(agent->CrowdIndex)->vel) : glm::vec3(0.0f);
}

bool NavCrowd::HasPath(AgentId id) const {
    const Agent* agent = Find(id);
    return agent && agent->HasDestination;
}

glm::vec3 NavCrowd::SteeringTarget(AgentId id) const {
    const Agent* agent = Find(id);
    return agent && agent->HasDestination ? agent->Target : Position(id);
}

NavPathStatus NavCrowd::PathStatus(AgentId id) const {
    const Agent* agent = Find(id);
    if (!agent || !agent->HasDestination) {
        return NavPathStatus::Invalid;
    }
    return agent->Partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

// Adds up the straight pieces from the agent through the corners of its path. An agent at (0,0,0)
// with corners (3,0,0) and (3,0,4) has 3 + 4 = 7 m left.
float NavCrowd::PathDistance(const Agent& agent) const {
    dtCrowdAgent* ag = const_cast<dtCrowd&>(*_crowd).getEditableAgent(agent.CrowdIndex);
    const glm::vec3 from = Vec(ag->npos);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
        return glm::distance(from, agent.Target);  // the crowd is re-planning; the straight line will do
    }
    // The crowd found the next corners of the path in its last update; when the path ends
    // among them (near the end, where callers ask most), they measure it without a new search.
    if (agent.CornersFresh && ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
        float distance = 0.0f;
        glm::vec3 last = from;
        for (int i = 0; i < ag->ncorners; ++i) {
            const glm::vec3 corner = Vec(&ag->cornerVerts[i * 3]);
            distance += glm::distance(last, corner);
            last = corner;
        }
        return distance;
    }
    float corners[kDistanceCorners * 3];
    unsigned char flags[kDistanceCorners];
    dtPolyRef refs[kDistanceCorners];
    const int count = ag->corridor.findCorners(corners, flags, refs, kDistanceCorners, _mesh->Internals().Query.get(),
                                               _crowd->getFilter(agent.Filter));
    float distance = 0.0f;
    glm::vec3 last = from;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 corner = Vec(&corners[i * 3]);
        distance += glm::distance(last, corner);
        last = corner;
    }
    // No corners come back when the agent is practically at the end, and the end flag is missing
    // when the path has more corners than the buffer holds. The rest is then taken as a straight
    // line, which can be shorter than the real way.
    if (count == 0 || (flags[count - 1] & DT_STRAIGHTPATH_END) == 0) {
        distance += glm::distance(last, agent.Target);
    }
    return distance;
}

float NavCrowd::RemainingDistance(AgentId id) const {
    const Agent* agent = Find(id);
    return agent && agent->HasDestination ? PathDistance(*agent) : 0.0f;
}

bool NavCrowd::IsWithin(AgentId id, float distance) const {
    const Agent* agent = Find(id);
    // Without a destination the remaining distance counts as 0, so this holds for every limit that
    // is not negative.
    if (!agent || !agent->HasDestination) return 0.0f <= distance;
    // (the millimetre: the path's end and the target may differ in the last bits)
    const glm::vec3 from = Vec(_crowd->getAgent(agent->CrowdIndex)->npos);
    // The slack only makes this early exit more cautious; the path length below is still compared
    // with the exact limit.
    if (glm::distance(from, agent->Target) > distance + 1e-3f) return false;
    return PathDistance(*agent) <= distance;
}

bool NavCrowd::HasArrived(AgentId id) const {
    const Agent* agent = Find(id);
    return agent && agent->Arrived;
}

NavPath NavCrowd::Path(AgentId id) const {
    NavPath path;
    const Agent* agent = Find(id);
    if (!agent || !agent->HasDestination) {
        return path;
    }
    dtCrowdAgent* ag = const_cast<dtCrowd&>(*_crowd).getEditableAgent(agent->CrowdIndex);
    // The corners found do not include the agent's own place, so it goes in first to start the
    // line there.
    path.corners.push_back(Vec(ag->npos));
    std::vector<float> corners(kDrawCorners * 3);
    std::vector<unsigned char> flags(kDrawCorners);
    std::vector<dtPolyRef> refs(kDrawCorners);
    const int count = ag->corridor.findCorners(corners.data(), flags.data(), refs.data(), kDrawCorners,
                                               _mesh->Internals().Query.get(), _crowd->getFilter(agent->Filter));
    for (int i = 0; i < count; ++i) {
        path.corners.push_back(Vec(&corners[i * 3]));
    }
    path.status = agent->Partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return path;
}

// Switches Arrived on and off with a gap between the two limits, so that small pushes do not make
// an agent start and stop by turns. With a stopping distance of 2 m it arrives at 2 m or less and
// walks again beyond 2.25 m; with 0 the limits are 0.05 m and 0.3 m. Parameters are pushed only
// when the state changes.
void NavCrowd::UpdateArrival(Agent& agent) {
    if (!agent.HasDestination || agent.Stopped) {
        return;
    }
    const float stopAt = std::max(agent.Params.stoppingDistance, kArriveEpsilon);
    // The straight line never exceeds the path: far from the end there is no path to measure.
    const glm::vec3 position = Vec(_crowd->getAgent(agent.CrowdIndex)->npos);
    const float straight = glm::distance(position, agent.Target);
    if (straight > stopAt + kArriveHysteresis) {
        if (agent.Arrived) {
            agent.Arrived = false;
            ApplyParams(agent);
        }
        return;
    }
    const float remaining = PathDistance(agent);
    if (!agent.Arrived && remaining <= stopAt) {
        agent.Arrived = true;
        ApplyParams(agent);
        StandStill(agent);
    } else if (agent.Arrived && remaining > stopAt + kArriveHysteresis) {
        agent.Arrived = false;
        ApplyParams(agent);
    }
}

void NavCrowd::Update(float dt) {
    // Written this way round so that a NaN is turned away along with zero and negative times.
    if (!(dt > 0.0f)) {
        return;
    }
    // A frame of 0.25 s becomes ceil(2.5) = 3 steps of about 0.083 s. Arrival is checked after
    // each step, so an agent can stop in the middle of a long frame.
    const int steps = static_cast<int>(std::ceil(dt / kMaxStep));
    const float step = dt / static_cast<float>(steps);
    for (int s = 0; s < steps; ++s) {
        _crowd->update(step, nullptr);
        // Set before the arrival checks, which measure with these corners and clear the flag again
        // for an agent whose parameters they change.
        for (Agent& agent : _agents) {
            agent.CornersFresh = true;
        }
        for (Agent& agent : _agents) {
            if (agent.Active) {
                UpdateArrival(agent);
            }
        }
    }
}

}  // namespace engine
