#pragma once

#include <string>
#include <string_view>

#include "engine/core/Reflection.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A named sheet of sprites, referred to by scene components ("UiAtlas", "SkinAtlas").
struct SpriteAtlas {
    std::string name;

    Sprite GetSprite(std::string_view spriteName) const { return Sprite{name, std::string(spriteName)}; }
};

}  // namespace engine

ZORV_RECORD(engine::SpriteAtlas, name);
