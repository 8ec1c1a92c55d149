#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/foundation/SingletonGame.h"

namespace engine {
class NavPathDraw;
}

// The path drawn on the floor from the player to a destination (the prank levels' way to the
// family). While it draws, its object goes with the player every frame and the line is laid
// again a few times a second, so it always starts at the player's feet.
class P_NavmeshDraw : public Pellan::SingletonGame<P_NavmeshDraw> {
public:
    // --- set in the scene ---
    engine::Ref<engine::NavPathDraw> navmeshDraw;

    // Draws the path to t's position (where t stands now) and follows the player's character.
    void SetDestination(engine::Transform& t);
    // Stops drawing: the line goes, the object no longer follows the player.
    void ClearDestination();

    void Update() override;

    bool IsDrawPath() const { return _isDrawPath; }

    // How often the line is laid again while the player walks.
    static constexpr float RedrawSeconds = 0.1f;

private:
    engine::Routine RedrawRoutine();
    void Follow();

    bool _isDrawPath = false;
    engine::Ref<engine::Transform> _followTarget;
};
