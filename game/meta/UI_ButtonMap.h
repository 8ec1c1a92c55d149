#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/foundation/MonoBase.h"

// The home menu's map button: the zone list once the player has come far enough in zone 0,
// before that a tooltip saying from which level on.
class UI_ButtonMap : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    engine::Ref<engine::GameObject> Tooltip;
    // The hint that the zone list is open.
    engine::Ref<engine::GameObject> Notify;
    engine::Ref<engine::Text> TxtTooltip;

    // Seconds the tooltip stays after a tap.
    static constexpr float TooltipTime = 2.f;

    void Start() override;
    void OnEnable() override;
    void OnClick();

private:
    engine::Routine HideTooltipLater();
};
