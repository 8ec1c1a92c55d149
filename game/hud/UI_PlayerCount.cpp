/*
 * Keeps the current and starting player counts and rewrites the label whenever its methods change
 * them. Init comes first: after Init(5), an update of -1 shows "4/5".
 */
#include "game/hud/UI_PlayerCount.h"

#include <string>

#include "engine/core/Reflection.h"

REGISTER_COMPONENT(UI_PlayerCount, TxtNumberPlayer);

void UI_PlayerCount::Init(int maxPlayer) {
    MaxPlayer = maxPlayer;
    CurrentPlayer = maxPlayer;
    WriteText();
}

void UI_PlayerCount::UpdatePlayerCount(int value) {
    CurrentPlayer += value;
    WriteText();
}

void UI_PlayerCount::WriteText() {
    if (TxtNumberPlayer) TxtNumberPlayer->SetText(std::to_string(CurrentPlayer) + "/" + std::to_string(MaxPlayer));
}
