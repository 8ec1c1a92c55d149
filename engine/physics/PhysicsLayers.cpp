/*
 * Adds each listed pair to the matrix on Awake; pairs set earlier stay ignored.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/physics/Physics.h"

namespace engine {

REGISTER_COMPONENT(engine::PhysicsLayers, ignore);

void PhysicsLayers::Awake() {
    for (const LayerPair& pair : ignore) Physics::IgnoreLayerCollision(pair.a, pair.b);
}

}  // namespace engine
