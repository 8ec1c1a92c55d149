#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

// The look of the scene around its objects: ambient light, the sky behind everything (a
// vertical gradient from `skyBottomColor` at and below the horizon to `skyTopColor` straight
// up) and optional linear fog by distance from the camera. The first enabled one on an active
// object counts; without one the defaults below apply.
class RenderSettings : public Component {
public:
    Color ambientColor{0.35f, 0.37f, 0.42f, 1.f};
    Color skyTopColor{0.27f, 0.52f, 0.86f, 1.f};
    Color skyBottomColor{0.78f, 0.86f, 0.95f, 1.f};
    bool fog = false;
    Color fogColor{0.78f, 0.86f, 0.95f, 1.f};
    float fogStartDistance = 20.f;
    float fogEndDistance = 120.f;

    // The scene's settings, or nullptr (use Defaults()).
    static RenderSettings* Active();
    // What a scene without RenderSettings looks like.
    static const RenderSettings& Defaults();
};

}  // namespace engine
