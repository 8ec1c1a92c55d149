#pragma once

#include "engine/core/Component.h"

// The pause button of the play interface.
class UI_ButtonPause : public engine::Component {
public:
    void OnClick();
};
