#pragma once

#include "engine/core/Component.h"

// The home menu's shop button.
class UI_ButtonSkinShop : public engine::Component {
public:
    void OnClick();
};
