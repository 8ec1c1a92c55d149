/*
 * Writes the two gradient colours into the active render settings, creating a settings object
 * first when there is none.
 */
#include "game/opponents/SkyMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"

void SkyMaterial::Apply() const {
    engine::RenderSettings* settings = engine::RenderSettings::Active();
    if (!settings) settings = &engine::GameObject::Create("RenderSettings").AddComponent<engine::RenderSettings>();
    settings->skyTopColor = TopColor;
    settings->skyBottomColor = BottomColor;
}
