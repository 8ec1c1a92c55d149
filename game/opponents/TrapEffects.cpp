#include "game/opponents/TrapEffects.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/pool/PoolError.h"
#include "game/foundation/PoolConstants.h"
#include "game/foundation/PoolUtils.h"

namespace {
constexpr float kExplosionSeconds = 2.f;
}

void TrapEffects::Explode(const glm::vec3& position) {
    try {
        engine::Transform& effect =
            Pellan::PoolUtils::Spawn(PoolConstants::BombExplosion, position, glm::quat(1.f, 0.f, 0.f, 0.f));
        Pellan::PoolUtils::Despawn(effect, kExplosionSeconds);
    } catch (const engine::PoolError& e) {
        engine::Log::Error(std::string("Trap: ") + e.what());
    }
}
