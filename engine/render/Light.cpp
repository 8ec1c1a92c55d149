/*
 * Picks the scene's main light, the first enabled one found or nullptr, and takes a light's
 * direction from its object's transform.
 */
#include "engine/render/Light.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

ZORV_ENUM(engine::LightType, Directional);

namespace engine {

REGISTER_COMPONENT(Light, type, color, intensity);

Light* Light::main() {
    for (Light* l : FindObjectsOfType<Light>()) {
        if (l->enabled()) return l;
    }
    return nullptr;
}

glm::vec3 Light::Direction() const {
    return glm::normalize(transform().forward());
}

}  // namespace engine
