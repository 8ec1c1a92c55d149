#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The caption "LEVEL <n>" of a prank level: the next level of the current zone, counted from 1.
class UI_PanelLevelPrank : public engine::Component {
public:
    // --- set in the scene ---
    engine::Ref<engine::Text> TxtLevel;

    void Start() override;
};
