/*
 * Steers a NavMeshAgent from waypoint to waypoint, with Update driving a small set of state
 * fields. A walking frame runs down any wait, re-sends the current waypoint through Head and, once
 * the agent is close enough, lets Reached choose the next target and raise the callbacks. Play,
 * Stop, Reverse and GoToNext change the same fields between frames: _from and _target are indices
 * into the path, _direction the step along it. Advance works out the next index but may also flip
 * _direction, so call it once per step really taken, not to peek ahead.
 */
#include "engine/nav/WaypointMover.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine {

REGISTER_COMPONENT(WaypointMover, waypoints, pathRoot, speed, loopType, waitTime, reachDistance, playOnStart);

namespace {
// The agent's path may end this much short of its stopping distance (float noise of Detour).
constexpr float kReachSlack = 1e-3f;
}  // namespace

int WaypointMover::Count() const {
    // Destroyed entries still count, so the others keep their indices; At gives null for them and
    // its callers check.
    if (!waypoints.empty()) {
        return static_cast<int>(waypoints.size());
    }
    return pathRoot ? static_cast<int>(pathRoot->children().size()) : 0;
}

Transform* WaypointMover::At(int index) const {
    // Also covers an unset pathRoot: Count is then 0, so no index gets as far as the dereference
    // below.
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    if (!waypoints.empty()) {
        return waypoints[static_cast<std::size_t>(index)].Get();
    }
    return pathRoot->children()[static_cast<std::size_t>(index)];
}

bool WaypointMover::HasPath() const {
    return Count() > 0;
}

int WaypointMover::CurrentIndex() const {
    const int n = Count();
    // The path can shrink while it is walked: a _target of 4 with three waypoints left gives 2.
    return n > 0 ? std::clamp(_target, 0, n - 1) : -1;
}

std::vector<Transform*> WaypointMover::Path() const {
    std::vector<Transform*> out;
    // Positions in the result can differ from waypoint indices: with waypoint 1 destroyed,
    // waypoint 2 lands at position 1.
    for (int i = 0; i < Count(); ++i) {
        if (Transform* t = At(i)) {
            out.push_back(t);
        }
    }
    return out;
}

NavMeshAgent* WaypointMover::Agent() {
    if (!_agent) {
        _agent.Reset(gameObject().GetComponent<NavMeshAgent>());
    }
    return _agent.Get();
}

int WaypointMover::Advance(int from) {
    const int n = Count();
    // Also keeps a ping-pong path of one waypoint from turning round to index -1.
    if (n <= 1) {
        return -1;
    }
    const int next = from + _direction;
    if (next >= 0 && next < n) {
        return next;
    }
    switch (loopType) {
        case WaypointLoop::Loop:
            // Adding n keeps the remainder from going negative when walking backwards: from 0 of
            // 4, next is -1 and the result is 3.
            return (next + n) % n;
        case WaypointLoop::PingPong:
            // From 3 of 4 going forwards, next is 4, so the direction becomes -1 and 2 is
            // returned.
            _direction = -_direction;
            return from + _direction;
        case WaypointLoop::Once:
            break;
    }
    return -1;
}

void WaypointMover::Play() {
    if (!HasPath()) {
        return;
    }
    _playing = true;
    // Stays false when there is no agent yet, which tells Update to engage one once it turns up.
    _engaged = false;
    if (NavMeshAgent* agent = Agent()) {
        Engage(*agent);
        if (_waitLeft <= 0.0f && !_finished) {
            Head(*agent);
        }
    }
}

void WaypointMover::Engage(NavMeshAgent& agent) {
    agent.SetIsStopped(false);
    if (speed > 0.0f) {
        agent.speed = speed;
    }
    _engaged = true;
}

void WaypointMover::Stop() {
    _playing = false;
    if (NavMeshAgent* agent = Agent()) {
        agent->SetIsStopped(true);
    }
}

void WaypointMover::Reverse() {
    _direction = -_direction;
    if (!HasPath()) {
        return;
    }
    if (_finished) {
        // At the end of a Once path: the way back opens.
        const int here = CurrentIndex();
        const int next = Advance(here);
        if (next >= 0) {
            _finished = false;
            _from = here;
            _target = next;
        }
    } else if (_waitLeft > 0.0f && _from >= 0) {
        // Waiting at _from: what comes after it is found again the other way.
        const int next = Advance(_from);
        // Waiting at 2 with 3 as the target, a reversal gives 1; waiting at 0 on a Once path, it
        // gives -1 and the path ends here.
        if (next >= 0) {
            _target = next;
        } else {
            _target = _from;
            _finished = true;
            _waitLeft = 0.0f;
        }
        return;
    } else if (_from >= 0 && _from < Count()) {
        // Walking from 1 to 2 becomes walking from 2 to 1; Advance is not needed because both ends
        // are known.
        std::swap(_from, _target);
    }
    if (_playing && !_finished) {
        if (NavMeshAgent* agent = Agent()) {
            Head(*agent);
        }
    }
}

void WaypointMover::GoToNext() {
    if (!HasPath()) {
        return;
    }
    if (_waitLeft > 0.0f) {
        _waitLeft = 0.0f;  // the next one is already the target
    } else {
        const int here = CurrentIndex();
        const int next = Advance(here);
        if (next < 0) {
            _finished = true;
            return;
        }
        _finished = false;
        _from = here;
        _target = next;
    }
    if (_playing) {
        if (NavMeshAgent* agent = Agent()) {
            Head(*agent);
        }
    }
}

void WaypointMover::SetWaypoints(std::vector<Ref<Transform>> path) {
    waypoints = std::move(path);
    _target = 0;
    _from = -1;
    _direction = 1;
    _waitLeft = 0.0f;
    _finished = false;
    _unreachable = -1;
    if (_playing) {
        Play();
    }
}

bool WaypointMover::Head(NavMeshAgent& agent) {
    const int index = CurrentIndex();
    Transform* point = At(index);
    if (!point || !agent.isOnNavMesh()) {
        return false;
    }
    if (agent.SetDestination(point->position())) {
        return true;
    }
    // No mesh point near it: pass it over rather than stand for ever.
    if (_unreachable != index) {
        _unreachable = index;
        Log::Error("WaypointMover on " + gameObject().name() + ": waypoint " + std::to_string(index) + " (" +
                   point->gameObject().name() + ") is off the navmesh, passed over");
    }
    const int next = Advance(index);
    if (next < 0) {
        _finished = true;
    } else {
        // No wait and no reached callback for a waypoint passed over; the next Update sends the
        // agent to the new target.
        _from = index;
        _target = next;
    }
    return false;
}

void WaypointMover::Reached(int index) {
    const int next = Advance(index);
    if (next < 0) {
        _finished = true;
    } else {
        _from = index;
        _target = next;
        _waitLeft = std::max(waitTime, 0.0f);
    }
    WaypointReachedCallback.Invoke(index);
    // The handler just called may have reopened the path, for example with Reverse, so _finished
    // is tested again.
    if (next < 0 && _finished) {
        PathFinishedCallback.Invoke();
    }
}

void WaypointMover::Start() {
    if (playOnStart && !_playing) {
        Play();
    }
}

void WaypointMover::Update() {
    if (!_playing || _finished || !HasPath()) {
        return;
    }
    NavMeshAgent* agent = Agent();
    if (!agent || !agent->isActiveAndEnabled()) {
        return;
    }
    if (!_engaged) {
        Engage(*agent);  // the agent was added after Play()
    }
    if (_waitLeft > 0.0f) {
        _waitLeft -= Time::deltaTime();
        if (_waitLeft > 0.0f) {
            return;
        }
        _waitLeft = 0.0f;
    }
    if (!At(CurrentIndex())) {
        GoToNext();  // its waypoint was destroyed
        return;
    }
    // Runs before the distance test, so that the test is made against the current waypoint and not
    // an earlier destination.
    if (!Head(*agent)) {
        return;
    }
    // With a reachDistance of 0.2 and a stopping distance of 0.5 this is 0.501; a smaller reach
    // could leave the agent halted short of the waypoint for ever.
    const float reach = std::max(reachDistance, agent->stoppingDistance) + kReachSlack;
    if (agent->IsWithin(reach)) {
        Reached(CurrentIndex());
    }
}

}  // namespace engine
