/*
 * Spawns the pooled explosion unrotated: glm's quaternion constructor takes w first, so (1, 0, 0,
 * 0) is the identity.
 */
#include "game/opponents/TrapEffects.h"

#include <glm/gtc/quaternion.hpp>

#include "game/foundation/PoolConstants.h"
#include "game/foundation/PoolUtils.h"

namespace {
constexpr float kExplosionSeconds = 2.f;
}

void TrapEffects::Explode(const glm::vec3& position) {
    Pellan::PoolUtils::SpawnOrLog("Trap", PoolConstants::BombExplosion, position, glm::quat(1.f, 0.f, 0.f, 0.f),
                                  kExplosionSeconds);
}
