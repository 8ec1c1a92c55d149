#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

enum class LightType { Directional };

// A directional light shining along its object's forward (+Z). The scene is lit by the
// first enabled light on an active object (creation order); with none, only the ambient
// colour of RenderSettings lights it.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1.f, 0.957f, 0.839f, 1.f};
    float intensity = 1.f;

    static Light* main();
    // The way the light travels (unit length).
    glm::vec3 Direction() const;
};

}  // namespace engine
