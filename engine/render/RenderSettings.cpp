#include "engine/render/RenderSettings.h"

#include "engine/core/GameObject.h"

namespace engine {

REGISTER_COMPONENT(RenderSettings, ambientColor, skyTopColor, skyBottomColor, fog, fogColor, fogStartDistance,
                   fogEndDistance);

RenderSettings* RenderSettings::Active() {
    for (RenderSettings* s : FindObjectsOfType<RenderSettings>()) {
        if (s->enabled()) return s;
    }
    return nullptr;
}

const RenderSettings& RenderSettings::Defaults() {
    // Never attached to an object: only its field values are read.
    static const RenderSettings defaults;
    return defaults;
}

}  // namespace engine
