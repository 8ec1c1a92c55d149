#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class GameObject;

// A view cone: keeps the list of objects its object can see right now. An object is seen when
// one of its colliders, on a layer of `layerMask`,
//   - has its centre within `viewDistance` of the eye,
//   - lies within `fieldOfView` of the eye's forward, measured round the eye's up axis (a flat
//     wedge, as drawn from above: height does not matter, so a target close below the eye is
//     still in view),
//   - and nothing on a layer of `occluderMask` lies on the straight line from the eye to that
//     centre (a wall between hides it).
// The eye is the object's position moved by `eyeOffset` in its own axes; it looks along the
// object's forward. Colliders of the detector's own object and of its ancestors (the body the
// eye sits in) never hide anything, nor are they seen; triggers never hide anything.
//
// It looks `updateRate` times per second of game time (0 or less: every frame), starting at
// the first frame it is active, and only while its object is active and it is enabled.
// ObjectSeenCallback is raised for each object that comes into view, ObjectLostCallback for each
// that leaves it (out of range, out of the angle, behind a wall, deactivated, or its collider
// disabled), after the list is brought up to date; a listener that switches the detector off
// ends the notifications of that look. An object destroyed while seen drops out of
// the list at the next look without a lost notification (there is nothing left to name).
//
// Deactivating the detector (or disabling it) empties the list at once WITHOUT raising lost:
// lost means the object got out of view, not that the watcher stopped looking; the next look
// after reactivation raises seen again for everything in view.
class SightDetector : public Component {
public:
    // --- serialized settings ---
    float fieldOfView = 60.0f;  // degrees, the whole opening of the wedge
    float viewDistance = 7.5f;
    int layerMask = 1;  // the layers of what it looks for
    // The layers that hide what lies behind them (walls and props stay on the default layer).
    int occluderMask = 1;
    glm::vec3 eyeOffset{0.0f};
    float updateRate = 10.0f;     // looks per second
    bool detectTriggers = false;  // whether trigger colliders are seen

    // Raised after the list changed at a look, in the order the objects were found.
    Callback<GameObject&> ObjectSeenCallback;
    Callback<GameObject&> ObjectLostCallback;

    // --- operations ---
    // The objects in view at the last look, in the order they came into view; an entry tests
    // false when its object was destroyed since.
    const std::vector<Ref<GameObject>>& SeenObjects() const { return _seen; }
    bool IsSeen(const GameObject& object) const;
    bool HasSeen() const { return !_seen.empty(); }
    // Looks now (and starts the wait for the next look afresh); does nothing while inactive.
    void Look();
    // The eye in the world and the way it looks.
    glm::vec3 EyePosition() const;
    glm::vec3 EyeForward() const;
    // Whether `point` would be in the wedge and range (walls not asked).
    bool InViewCone(glm::vec3 point) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Whether the line from `eye` to the collider's centre is free of occluders.
    bool LineOfSight(glm::vec3 eye, const Collider& target) const;
    bool IsOwn(const GameObject& object) const;

    std::vector<Ref<GameObject>> _seen;
    float _untilLook = 0.0f;
};

}  // namespace engine
