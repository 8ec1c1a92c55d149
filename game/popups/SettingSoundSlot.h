#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/popups/SettingBase.h"

// The sound switch: its icon shows whether sounds are on; a click switches it.
class SettingSoundSlot : public SettingBase {
public:
    // --- set in the scene ---
    engine::Ref<engine::Image> Icon;
    engine::Sprite SpriteOn;
    engine::Sprite SpriteOff;

    void Show() override;
    void OnClick();
};
