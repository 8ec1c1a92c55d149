/*
 * Switches the phrase panel and turns a button press into speech: each click action passes its
 * index to Say, which hands the phrase to the bubble held by the player's controller. Random
 * phrases are only returned, drawn from the caller's stream or this object's own.
 */
#include "game/hud/UI_Chat.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/hud/UI_ChatBubble.h"
#include "game/play/P_Controller.h"

REGISTER_COMPONENT(UI_Chat, Panel, ChatList);
REGISTER_UI_ACTION(UI_Chat, Show);
REGISTER_UI_ACTION(UI_Chat, Hide);
REGISTER_UI_ACTION(UI_Chat, OnClickChat1);
REGISTER_UI_ACTION(UI_Chat, OnClickChat2);
REGISTER_UI_ACTION(UI_Chat, OnClickChat3);

void UI_Chat::Show() {
    if (Panel) Panel->SetActive(true);
}

void UI_Chat::Hide() {
    if (Panel) Panel->SetActive(false);
}

void UI_Chat::Say(std::size_t index) {
    // Index 2 with a list of two phrases is dropped silently, as is a click before a controller
    // exists.
    if (index >= ChatList.size() || !P_Controller::HasInstance()) return;
    if (UI_ChatBubble* bubble = P_Controller::Instance().ChatBubble.Get()) bubble->Show(ChatList[index]);
}

std::string UI_Chat::GetRandomChat(engine::RandomStream& random) const {
    if (ChatList.empty()) return {};
    // The upper bound is the size itself, so this relies on Range leaving it out: three phrases
    // give 0, 1 or 2.
    return ChatList[static_cast<std::size_t>(random.Range(0, static_cast<int>(ChatList.size())))];
}

std::string UI_Chat::GetRandomChat() {
    return GetRandomChat(_random.Of(gameObject()));
}
