#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "game/foundation/MonoBase.h"
#include "game/save/WheelModels.h"

// One spin-count milestone: its prize, the spins it needs, a pulse once it can be claimed and
// a tick once it is.
class SpinPrizeSlot : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    int Id = 0;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> TxtNumberSpin;
    engine::Ref<engine::Text> TxtValue;
    engine::Ref<engine::GameObject> TickIcon;
    engine::SpriteAtlas UiAtlas;
    engine::SpriteAtlas SkinAtlas;
    engine::SpriteAtlas BoxAtlas;

    // --- set by Config ---
    const ::WheelReward* WheelReward = nullptr;

    static constexpr float PulseScale = 1.1f, PulseSeconds = 0.3f;

    void Config();
    // Claims the milestone when the spins reach it; bound to the slot's button.
    void OnClick();

    // --- state, read by tests ---
    bool IsTween() const { return _isTween; }

private:
    void ShowClaimed();

    bool _isTween = false;
    engine::Tween _pulse;
};
