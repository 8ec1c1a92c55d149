#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameEnum.h"
#include "game/foundation/MonoBase.h"
#include "game/foundation/OwnRandom.h"

// The speech bubble over a character's head. A phrase pops the bubble up and keeps it 2 s; a bot's
// bubble says one random phrase of the chat a few seconds after its first frame. After every
// frame it turns the way the player's camera looks, so its text reads straight on screen.
class UI_ChatBubble : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    GameEnum::ChatBubbleType Type = GameEnum::ChatBubbleType::Player;
    // The bubble itself, hidden while it says nothing.
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::Text> TxtChat;

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

    // Shows the bubble with `text` for ShowSeconds from now.
    void Show(const std::string& text);

    static constexpr float ShowSeconds = 2.f;
    static constexpr float PopSeconds = 0.3f;
    // A bot speaks after a wait drawn from this range, in seconds.
    static constexpr float BotWaitMin = 2.f;
    static constexpr float BotWaitMax = 8.f;

private:
    engine::Routine ChatHideRoutine();
    engine::Routine BotChatRoutine();
    void FindCamera();

    engine::Ref<engine::Transform> _cam;
    Pellan::OwnRandom _random{"ChatBubble"};
};
