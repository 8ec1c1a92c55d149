/*
 * Switches the scene to night at start by setting the intensity of the sun, found by its object
 * name, and applying the night sky. Without that object or its light, only the sky changes.
 */
#include "game/opponents/UI_Environment.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/Light.h"

REGISTER_COMPONENT(UI_Environment, SkyNight);

namespace {
constexpr float kNightSunIntensity = 1.5f;
}

void UI_Environment::Start() {
    if (engine::GameObject* sun = engine::GameObject::Find("Directional Light")) {
        if (auto* light = sun->GetComponent<engine::Light>()) light->intensity = kNightSunIntensity;
    }
    SkyNight.Apply();
}
