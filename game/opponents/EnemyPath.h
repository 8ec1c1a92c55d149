#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/play/RagdollBase.h"

namespace engine {
class NavMeshAgent;
class SightDetector;
class WaypointMover;
}  // namespace engine

// A family member on watch: it walks its waypoint path (or stands at its spot), looks out with
// its view cone and runs after the player as soon as it sees the player in body form. When the
// player leaves its sight or hides in the cardboard box it turns back, once per chase, to its
// path (walked the other way) or to its spot. Within AreaAttack it strikes (the player's delayed
// death; the reborn shield keeps it off); 3 s after the player's rebirth it goes back on watch.
class EnemyPath : public RagdollBase {
public:
    // --- set in the scene ---
    // On a child object: the view cone.
    engine::Ref<engine::SightDetector> Sight;
    // Walks the path; its path may be absent.
    engine::Ref<engine::WaypointMover> NavMove;

    // True when a chase begins, false (every frame) while a pathless enemy stands back at its spot.
    engine::Callback<bool> OnDetect;

    static constexpr float RebornWatchDelay = 3.f;
    // Back at its spot this close (or at the agent's stopping distance, when that is more).
    static constexpr float SpotReached = 0.1f;

    // Fetches the agent, listens to the player's rebirth, and walks its path or remembers its spot.
    void Start() override;
    // Sight, chase and the way back, unless it has struck or the level is over.
    void Update() override;

    void Follow() override;
    void Stop();
    void Attack();
    void Cry() override;
    void EndGame() override;
    // Back to the path (walked the other way) or to the spot; the sight stays on.
    void ResetToPath();
    // An EnemyRotate turns it at its spot: it leaves its facing there alone.
    void RotateMode();

    // --- state, read by tests ---
    bool IsFollow() const { return _isFollow; }
    bool IsAttack() const { return _isAttack; }
    bool IsResume() const { return _isResume; }
    bool IsEndGame() const { return _isEndGame; }
    bool IsResetNoPath() const { return _isResetNoPath; }
    const glm::quat& StartRotation() const { return _startRotation; }

private:
    bool HasPath() const;
    void SetSight(bool active);
    engine::Routine RebornRoutine();

    engine::Ref<engine::NavMeshAgent> _agent;
    bool _isFollow = false;
    bool _isAttack = false;
    bool _isResume = false;
    bool _isEndGame = false;
    glm::vec3 _startPosition{0.f};
    glm::quat _startRotation{1.f, 0.f, 0.f, 0.f};
    bool _isResetNoPath = false;
    bool _isRotateMode = false;
};
