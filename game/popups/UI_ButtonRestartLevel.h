#pragma once

#include "engine/core/Component.h"

// Plays the level again from its start, after an interstitial.
class UI_ButtonRestartLevel : public engine::Component {
public:
    static constexpr const char* RestartLevelHandKey = "restart_level_hand";

    // Marks, once per install, that the restart button has been on screen.
    void Start() override;
    void OnClick();
};
