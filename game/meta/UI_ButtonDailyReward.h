#pragma once

#include "engine/core/Component.h"

// The home menu's daily-reward button: the day check, then the popup.
class UI_ButtonDailyReward : public engine::Component {
public:
    void OnClick();
};
