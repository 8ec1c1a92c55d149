#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/foundation/GameEnum.h"
#include "game/popups/SettingBase.h"

// The music switch: its icon shows whether music is on; a click switches it.
class SettingMusicSlot : public SettingBase {
public:
    // --- set in the scene ---
    GameEnum::SceneType Type = GameEnum::SceneType::Home;  // where the row stands; nothing reads it
    engine::Ref<engine::Image> Icon;
    engine::Sprite SpriteOn;
    engine::Sprite SpriteOff;

    void Show() override;
    void OnClick();
};
