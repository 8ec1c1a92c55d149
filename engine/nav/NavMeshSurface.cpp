/*
 * Builds the scene's navmesh when the component wakes and again after watched objects have changed
 * and come to rest. Each LateUpdate compares the watched poses with those of the frame before and
 * runs a timer while they match. Once the timer is full, the poses are compared with those of the
 * last build, and only a difference starts a new one.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavStaticGeometry.h"

namespace engine {

REGISTER_COMPONENT(NavMeshSurface, walkableLayers, agentRadius, agentHeight, agentMaxClimb, cellSize, minIslandArea,
                   watch, settleSeconds);

namespace {
// A moved piece counts as standing still once it moves less than this per frame.
constexpr float kStillDistance = 1e-3f;

bool Near(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < kStillDistance * kStillDistance;
}
}  // namespace

void NavMeshSurface::Awake() {
    Build();
}

std::vector<NavMeshSurface::Pose> NavMeshSurface::WatchedPoses() const {
    std::vector<Pose> poses;
    poses.reserve(watch.size());
    for (const auto& ref : watch) {
        // A reference that is gone keeps the default, inactive pose, so the list stays aligned
        // with `watch` and the loss of an active object reads as a change.
        Pose pose;
        if (const GameObject* go = ref.Get()) {
            pose.active = go->activeInHierarchy();
            pose.position = go->transform().position();
            pose.rotation = go->transform().rotation();
        }
        poses.push_back(pose);
    }
    return poses;
}

bool NavMeshSurface::Build() {
    NavBuildSettings settings;
    settings.agentRadius = agentRadius;
    settings.agentHeight = agentHeight;
    settings.agentMaxClimb = agentMaxClimb;
    settings.cellSize = cellSize;
    settings.minIslandArea = minIslandArea;
    // Noted before the result is known, so a failed build is not repeated until a watched object
    // changes.
    _built = _last = WatchedPoses();
    _still = 0.f;
    const auto result =
        NavStaticGeometry::LoadFromStaticColliders(&gameObject(), static_cast<std::uint32_t>(walkableLayers), settings);
    if (!result) {
        Log::Error("NavMeshSurface '" + name() + "': " + result.error());
        return false;
    }
    ++_builds;
    return true;
}

void NavMeshSurface::LateUpdate() {
    if (watch.empty()) return;
    std::vector<Pose> now = WatchedPoses();
    // A change in the list's length counts as movement and skips the loop, which would otherwise
    // index past the shorter list.
    bool moved = now.size() != _last.size();
    for (std::size_t i = 0; !moved && i < now.size(); ++i) {
        moved = now[i].active != _last[i].active || !Near(now[i].position, _last[i].position) ||
                now[i].rotation != _last[i].rotation;
    }
    _last = std::move(now);
    if (moved) {
        _still = 0.f;
        return;
    }
    _still += Time::deltaTime();
    // With 0.2 s to settle and frames of 0.03 s, the seventh still frame (0.21 s) passes. A door
    // that is back in exactly its built pose needs no build.
    if (_still < settleSeconds || _last == _built) return;
    Build();
}

}  // namespace engine
