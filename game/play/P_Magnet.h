#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/foundation/MonoBase.h"

// The magnet booster: once on, every attractable item within Radius flies to the player
// until the level ends.
class P_Magnet : public Pellan::MonoBase {
public:
    float Radius = 0.f;
    // Layers of the attractable items (bit per layer; -1 is all).
    int Mask = -1;
    engine::Ref<engine::GameObject> MagnetUi;
    engine::Ref<engine::Transform> MagnetEffect;

    bool IsMagnet() const { return _isMagnet; }
    void ActiveMagnet();
    void Update() override;

private:
    bool _isMagnet = false;
};
