/*
 * Applies the registered SkyBox colours once, when the component starts.
 */
#include "game/opponents/SkyboxPrank.h"

#include "engine/core/Reflection.h"

REGISTER_COMPONENT(SkyboxPrank, SkyBox);

void SkyboxPrank::Start() {
    SkyBox.Apply();
}
