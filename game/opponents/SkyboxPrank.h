#pragma once

#include "game/foundation/MonoBase.h"
#include "game/opponents/SkyMaterial.h"

// Gives a prank level its sky.
class SkyboxPrank : public Pellan::MonoBase {
public:
    SkyMaterial SkyBox;

    void Start() override;
};
