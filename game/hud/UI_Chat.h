#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "game/foundation/OwnRandom.h"
#include "game/foundation/SingletonGame.h"

// The chat of the waiting room: the panel of the player's three ready phrases and the list of
// phrases every character may say. The scene's chat button shows the panel; the countdown
// hides it when the level starts.
class UI_Chat : public Pellan::SingletonGame<UI_Chat> {
public:
    // --- set in the scene ---
    // The row of phrase buttons.
    engine::Ref<engine::GameObject> Panel;
    // The phrases; the first three are the player's buttons.
    std::vector<std::string> ChatList;

    void Show();
    void Hide();
    // The player's bubble says ChatList[0], [1] or [2].
    void OnClickChat1() { Say(0); }
    void OnClickChat2() { Say(1); }
    void OnClickChat3() { Say(2); }

    // A phrase of ChatList, each as likely, drawn from the asker's own stream (a bot's bubble
    // passes its own); empty when the list is.
    std::string GetRandomChat(engine::RandomStream& random) const;
    // The same from the chat's own stream.
    std::string GetRandomChat();

private:
    void Say(std::size_t index);

    Pellan::OwnRandom _random{"Chat"};
};
