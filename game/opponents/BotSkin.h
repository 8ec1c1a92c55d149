#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/foundation/MonoBase.h"
#include "game/foundation/OwnRandom.h"

class Skin;

// Chooses which of a bot's skin models is shown; a draw of 0 shows none (the plain body).
class BotSkin : public Pellan::MonoBase {
public:
    std::vector<engine::Ref<Skin>> SkinList;

    void Start() override;

    // Hides every skin, then shows the one whose Id is `id`; 0 or less shows none.
    void SetSkin(int id);

    // The draw of the skin, the bot's own.
    engine::RandomStream& Random() { return _random.Of(gameObject()); }

private:
    Pellan::OwnRandom _random{"BotSkin"};
};
