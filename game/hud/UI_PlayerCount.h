#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/foundation/SingletonGame.h"

// Players still in play over players at the start ("4/5"). The player's own death is not counted.
class UI_PlayerCount : public Pellan::SingletonGame<UI_PlayerCount> {
public:
    // --- set in the scene ---
    engine::Ref<engine::Text> TxtNumberPlayer;

    int MaxPlayer = 0;
    int CurrentPlayer = 0;

    // Both counts := maxPlayer (the bots + 1).
    void Init(int maxPlayer);
    // CurrentPlayer += value (−1 on each bot's death).
    void UpdatePlayerCount(int value);

private:
    void WriteText();
};
