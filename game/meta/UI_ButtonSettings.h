#pragma once

#include "engine/core/Routine.h"
#include "game/foundation/MonoBase.h"

// The home menu's settings button. It answers from 0.3 s after its first frame on: a tap that
// came with the scene's start opens nothing.
class UI_ButtonSettings : public Pellan::MonoBase {
public:
    static constexpr float TouchDelay = 0.3f;

    void Start() override;
    void OnClick();

    bool IsCanTouch() const { return _isCanTouch; }

private:
    engine::Routine AllowTouchLater();

    bool _isCanTouch = false;
};
