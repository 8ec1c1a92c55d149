#pragma once

#include <glm/vec3.hpp>

// The explosion of the bomb and death traps.
class TrapEffects {
public:
    TrapEffects() = delete;

    // "Pool_BombExplosion" at `position`, back in its pool 2 s later. A missing pool is written
    // to the log: the trap has already done its work.
    static void Explode(const glm::vec3& position);
};
