#pragma once

#include "engine/core/Ref.h"
#include "game/foundation/PopupBase.h"
#include "game/foundation/SingletonGame.h"
#include "game/meta/UI_EventRewards.h"

// The special event's window: its progress and prizes (UI_EventRewards).
class PopupSpecialEvent : public Pellan::SingletonGame<PopupSpecialEvent> {
public:
    // --- set in the scene ---
    engine::Ref<Pellan::PopupBase> PopupBase;
    engine::Ref<UI_EventRewards> EventReward;

    void Show();
    void Hide();
};
