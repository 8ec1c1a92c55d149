#pragma once

#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace engine {

class NavMeshAgent;
class Transform;

// What the mover does at the last waypoint of its path.
enum class WaypointLoop {
    Loop,      // on to the first waypoint again
    PingPong,  // back along the path, and so on for ever
    Once,      // stands at the last waypoint
};

// Walks its object along a path of waypoints over the navmesh: it steers the NavMeshAgent on
// the same object, so it goes round walls and props instead of through them, and the agent turns
// the object to face the way it walks. The waypoints are the transforms of `waypoints`, or, when
// that list is empty, the children of `pathRoot` in their order; either may be left unset, and
// then the mover has no path and stands still.
//
// Play() un-stops the agent and hands it `speed`; from then on, while it walks, the mover only
// sets the agent's destination (every frame, to the current waypoint). So code that stops the
// agent or changes its speed holds it whatever the mover does: an enemy frozen with its agent
// stopped stays frozen. Stop() stops the agent where it stands and leaves it alone; code that
// takes the agent over (a chase) stops the mover first, and Play() later heads for the current
// waypoint again from wherever the agent got to. Turning back to the path after such a chase:
// Reverse() then Play().
//
// Without an agent, or while the agent is off the navmesh (before the level's mesh is loaded),
// the mover waits and walks as soon as the agent is on the mesh. A waypoint that has no mesh
// point near it is logged once and passed over. A path of one waypoint is walked to and ends
// there, whatever the loop type.
class WaypointMover : public Component {
public:
    // --- serialized settings ---
    std::vector<Ref<Transform>> waypoints;
    Ref<Transform> pathRoot;  // its children are the path when `waypoints` is empty
    // Walking speed handed to the agent by Play(); 0 or less leaves the agent's own.
    float speed = 2.0f;
    WaypointLoop loopType = WaypointLoop::PingPong;
    // Seconds (game time) it stands at each waypoint it reaches.
    float waitTime = 0.0f;
    // A waypoint counts as reached once the agent's path to it is this short (never shorter
    // than the agent's stopping distance).
    float reachDistance = 0.2f;
    // Starts walking on its first frame; otherwise it waits for Play().
    bool playOnStart = true;

    // Raised with the waypoint's index each time the mover reaches one, before its wait.
    Callback<int> WaypointReachedCallback;
    // Raised once when a `Once` path reaches its end.
    Callback<> PathFinishedCallback;

    // --- operations ---
    // At least one waypoint is assigned (found again from the fields, so a path set in the
    // scene after creation counts).
    bool HasPath() const;
    // Walks on (or starts): heads the agent for the current waypoint from where it stands; a
    // paused wait at a waypoint goes on where it was. Nothing without a path.
    void Play();
    // Pauses where it stands: the agent stops and the mover leaves it alone; Play() resumes.
    void Stop();
    // Walks the path the other way: the waypoint it came from becomes the next one (while it
    // stands at a waypoint, the one before it). Whether it walks or stands does not change.
    // On a finished `Once` path it makes the way back walkable.
    void Reverse();
    // Gives up the current waypoint and heads for the next one in its direction now (a wait at
    // a waypoint ends at once).
    void GoToNext();
    // A new path, walked from its first waypoint, forwards.
    void SetWaypoints(std::vector<Ref<Transform>> path);

    // Walking (Play() called and not stopped since), waiting at a waypoint included.
    bool IsPlaying() const { return _playing; }
    // Standing out a wait at a waypoint.
    bool IsWaiting() const { return _waitLeft > 0.0f; }
    // A `Once` path has reached its end.
    bool IsFinished() const { return _finished; }
    // +1 walking the path in order, -1 against it.
    int Direction() const { return _direction; }
    // The index of the waypoint it heads for (or stands at); -1 without a path.
    int CurrentIndex() const;
    // The path as it is walked now, waypoints destroyed since left out.
    std::vector<Transform*> Path() const;

    void Start() override;
    void Update() override;

private:
    NavMeshAgent* Agent();
    // What Play() does to the agent: un-stops it and hands it `speed`.
    void Engage(NavMeshAgent& agent);
    int Count() const;
    Transform* At(int index) const;
    // The index after `from` in the current direction, turning round at the ends of a
    // ping-pong path; -1 at the end of a `Once` path.
    int Advance(int from);
    // Sends the agent to the current waypoint; false when it cannot go there this frame.
    bool Head(NavMeshAgent& agent);
    void Reached(int index);

    Ref<NavMeshAgent> _agent;
    bool _playing = false;
    bool _engaged = false;  // Play() has reached the agent
    bool _finished = false;
    // While it waits at a waypoint, _from is that waypoint and _target already the next one.
    int _target = 0;
    int _from = -1;  // the waypoint it left to head for _target; -1 before the first
    int _direction = 1;
    float _waitLeft = 0.0f;
    int _unreachable = -1;  // the last waypoint logged as off the mesh
};

}  // namespace engine

ZORV_ENUM(engine::WaypointLoop, Loop, PingPong, Once);
