/*
 * Keeps one object's transform in step with one agent in the scene's crowd. Before the crowd
 * moves, SyncToCrowd passes on changed settings and outside moves of the object; afterwards
 * SyncFromCrowd writes the agent's new position and turn back. _placed, the feet position last
 * read from the crowd, links the two: an object found elsewhere was moved by other code.
 * Destination and stop flag are kept here too, so that Join can restore them after time off the
 * mesh.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavSystem.h"

namespace engine {

REGISTER_COMPONENT(NavMeshAgent, speed, acceleration, angularSpeed, stoppingDistance, radius, height, baseOffset,
                   areaMask, obstacleAvoidance, updateRotation);

namespace {
// The object was moved by something else than the agent when it is this far from where the
// agent put it.
constexpr float kMovedElsewhere = 1e-3f;
// Slower than this the agent keeps facing where it faced.
constexpr float kTurnMinSpeed = 0.1f;
}  // namespace

NavAgentParams NavMeshAgent::CurrentParams() const {
    NavAgentParams p;
    p.radius = radius;
    p.height = height;
    p.speed = speed;
    p.acceleration = acceleration;
    p.stoppingDistance = stoppingDistance;
    p.areaMask = areaMask;
    p.avoidance = obstacleAvoidance;
    return p;
}

// Null unless the agent has a system, an id and a crowd, so this doubles as the test for being on
// the mesh.
NavCrowd* NavMeshAgent::Crowd() const {
    return _system && _id != NavCrowd::kNoAgent ? _system->Crowd() : nullptr;
}

bool NavMeshAgent::Join(NavSystem& system, glm::vec3 feet) {
    NavCrowd* crowd = system.Crowd();
    if (!crowd) {
        return false;
    }
    const NavAgentParams params = CurrentParams();
    const NavCrowd::AgentId id = crowd->AddAgent(feet, params);
    if (id == NavCrowd::kNoAgent) {
        return false;
    }
    _id = id;
    _applied = params;
    crowd->SetStopped(_id, _isStopped);
    if (_hasDestination && !crowd->SetDestination(_id, _destination)) {
        _hasDestination = false;
    }
    // The crowd may place the agent beside the requested feet, so the position is read back;
    // keeping feet could look like an outside move later.
    _placed = crowd->Position(_id);
    transform().SetPosition(_placed + glm::vec3(0, baseOffset, 0));
    return true;
}

// _hasDestination stays set, so a later Join heads for the same place again.
void NavMeshAgent::Leave() {
    if (NavCrowd* crowd = Crowd()) {
        crowd->RemoveAgent(_id);
    }
    _id = NavCrowd::kNoAgent;
}

void NavMeshAgent::SyncToCrowd() {
    NavCrowd* crowd = Crowd();
    if (!crowd) {
        return;
    }
    const NavAgentParams params = CurrentParams();
    if (!(params == _applied)) {
        crowd->SetParams(_id, params);
        _applied = params;
    }
    // A changed baseOffset shifts feet as well and takes the warp branch: going from 0 to 0.5 puts
    // feet 0.5 below _placed.
    const glm::vec3 feet = transform().position() - glm::vec3(0, baseOffset, 0);
    if (glm::distance(feet, _placed) > kMovedElsewhere) {
        // Placed by game code: the agent follows, and keeps heading where it was heading.
        if (crowd->Warp(_id, feet)) {
            if (_hasDestination && !crowd->SetDestination(_id, _destination)) {
                _hasDestination = false;
            }
            _placed = crowd->Position(_id);
        } else {
            Leave();  // off the mesh now; it joins again once its object is back near the mesh
        }
    }
}

void NavMeshAgent::SyncFromCrowd(float dt) {
    NavCrowd* crowd = Crowd();
    if (!crowd) {
        return;
    }
    _placed = crowd->Position(_id);
    Transform& t = transform();
    const glm::vec3 at = _placed + glm::vec3(0, baseOffset, 0);

    glm::vec3 v = crowd->Velocity(_id);
    v.y = 0.0f;
    const float speed = glm::length(v);
    if (!updateRotation || speed < kTurnMinSpeed || dt <= 0.0f) {
        t.SetPosition(at);
        return;
    }
    // facing along v: a turn about up by atan2(x, z), its half angle from the cosine
    const float cosTurn = std::clamp(v.z / speed, -1.0f, 1.0f);
    // With c as the cosine of the turn from +Z, the half angle has cosine sqrt((1 + c) / 2) and
    // sine sqrt((1 - c) / 2). For v = (2, 0, 0), c is 0 and want is about (0.707, 0, 0.707, 0), 90
    // degrees towards +X. The clamp above keeps rounding from making a root negative.
    const float sinHalf = std::sqrt(0.5f * (1.0f - cosTurn));
    const glm::quat want(std::sqrt(0.5f * (1.0f + cosTurn)), 0.0f, std::signbit(v.x) ? -sinHalf : sinHalf, 0.0f);
    const glm::quat have = t.rotation();
    if (have == want) {
        t.SetPosition(at);  // walking straight on
        return;
    }
    // A quaternion and its negative are the same rotation, hence fabs; min keeps rounding from
    // handing acos more than 1.
    const float cosHalf = std::min(1.0f, std::fabs(glm::dot(have, want)));
    const float step = std::max(angularSpeed, 0.0f) * dt;
    // _turnStep starts at -1, which no step equals, so the first turn fills the cached cosine. At
    // 120 degrees per second and dt 0.02 the step is 2.4 degrees. The cap keeps the half angle
    // within 180 degrees, past which the cosine would rise again.
    if (step != _turnStep) {
        _turnStep = step;
        _turnStepCos = std::cos(glm::radians(std::min(step, 360.0f)) * 0.5f);
    }
    if (cosHalf >= _turnStepCos) {  // within this frame's turn
        t.SetPositionAndRotation(at, want);
        return;
    }
    // The remaining turn is larger than the step here, so angle is above 0 and the fraction below
    // 1: 2.4 of 90 degrees gives about 0.027.
    const float angle = glm::degrees(2.0f * std::acos(cosHalf));
    t.SetPositionAndRotation(at, glm::slerp(have, want, step / angle));
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
    NavCrowd* crowd = Crowd();
    if (!crowd || !crowd->SetDestination(_id, target)) {
        return false;
    }
    // Stored once the crowd has accepted the target, so a refused one leaves the old destination
    // remembered.
    _destination = target;
    _hasDestination = true;
    return true;
}

bool NavMeshAgent::hasPath() const {
    NavCrowd* crowd = Crowd();
    return crowd && crowd->HasPath(_id);
}

NavPathStatus NavMeshAgent::pathStatus() const {
    NavCrowd* crowd = Crowd();
    return crowd ? crowd->PathStatus(_id) : NavPathStatus::Invalid;
}

float NavMeshAgent::remainingDistance() const {
    NavCrowd* crowd = Crowd();
    return crowd ? crowd->RemainingDistance(_id) : 0.0f;
}

bool NavMeshAgent::IsWithin(float distance) const {
    NavCrowd* crowd = Crowd();
    // Off the mesh the distance counts as 0, to agree with remainingDistance.
    return crowd ? crowd->IsWithin(_id, distance) : 0.0f <= distance;
}

glm::vec3 NavMeshAgent::velocity() const {
    NavCrowd* crowd = Crowd();
    return crowd ? crowd->Velocity(_id) : glm::vec3(0.0f);
}

bool NavMeshAgent::isOnNavMesh() const {
    return Crowd() != nullptr;
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    _isStopped = stopped;
    if (NavCrowd* crowd = Crowd()) {
        crowd->SetStopped(_id, stopped);
    }
}

void NavMeshAgent::ResetPath() {
    _hasDestination = false;
    if (NavCrowd* crowd = Crowd()) {
        crowd->ResetPath(_id);
    }
}

bool NavMeshAgent::Warp(glm::vec3 position) {
    if (!_system || !_system->Crowd()) {
        return false;
    }
    if (_id == NavCrowd::kNoAgent) {
        // Cleared before Join, which would otherwise set the old destination again.
        _hasDestination = false;
        return Join(*_system, position);
    }
    NavCrowd* crowd = Crowd();
    if (!crowd->Warp(_id, position)) {
        return false;
    }
    _hasDestination = false;
    _placed = crowd->Position(_id);
    transform().SetPosition(_placed + glm::vec3(0, baseOffset, 0));
    return true;
}

void NavMeshAgent::OnEnable() {
    if (NavSystem* system = NavSystem::Current()) {
        system->Register(*this);
    }
}

void NavMeshAgent::OnDisable() {
    // A disabled agent leaves the mesh and forgets its path, as a freshly enabled one has none.
    _hasDestination = false;
    if (_system) {
        _system->Unregister(*this);
    }
}

void NavMeshAgent::OnDestroy() {
    if (_system) {
        _system->Unregister(*this);
    }
}

}  // namespace engine
