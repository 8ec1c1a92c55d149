#pragma once

#include "engine/core/Component.h"

// The home menu's lucky-wheel button.
class UI_ButtonLuckySpin : public engine::Component {
public:
    void OnClick();
};
