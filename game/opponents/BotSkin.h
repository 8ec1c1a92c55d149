#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/foundation/MonoBase.h"

class Skin;

// Chooses which of a bot's skin models is shown; a draw of 0 shows none (the plain body).
class BotSkin : public Pellan::MonoBase {
public:
    std::vector<engine::Ref<Skin>> SkinList;

    void Start() override;

    // Hides every skin, then shows the one whose Id is `id`; 0 or less shows none.
    void SetSkin(int id);
};
