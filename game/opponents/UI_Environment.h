#pragma once

#include "game/foundation/MonoBase.h"
#include "game/opponents/SkyMaterial.h"

// Turns the scene to night: a brighter sun light and the night sky.
class UI_Environment : public Pellan::MonoBase {
public:
    SkyMaterial SkyNight;

    void Start() override;
};
