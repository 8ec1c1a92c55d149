#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/foundation/MonoBase.h"

// The speed booster: once on, the player's walking speeds are 1.5 times as high until the
// level ends.
class P_Speed : public Pellan::MonoBase {
public:
    engine::Ref<engine::GameObject> SpeedUi;
    engine::Ref<engine::Transform> SpeedEffect;

    bool IsSpeed() const { return _isSpeed; }
    void ActiveSpeed();
    void Update() override;

private:
    bool _isSpeed = false;
};
