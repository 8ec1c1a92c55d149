#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/foundation/SingletonGame.h"

// The countdown before a level starts. On its first frame it begins by itself once the first
// tutorial was confirmed; on a first play the tutorial's confirm button begins it. When it runs
// out (or at once in Action levels) it starts the mission and hides the chat panel.
class UI_TimerStart : public Pellan::SingletonGame<UI_TimerStart> {
public:
    // --- set in the scene ---
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::Text> TxtTimer;
    // Seconds of the countdown; the countdown consumes it.
    int TimeStart = 0;

    void Start() override;

    // Starts the mission at once in Action levels, else shows the panel and counts down one
    // step per second of game time, then hides the panel and starts the mission. The tutorial's
    // confirm button (UI_Tutorial) calls it on a first play.
    void Show();

    // --- state, read by tests and the simulator ---
    bool IsCounting() const { return _isCounting; }
    // The mission was started by this countdown.
    bool IsDone() const { return _isDone; }

private:
    engine::Routine CountdownRoutine();
    void WriteText();
    void StartMission();

    bool _isCounting = false;
    bool _isDone = false;
};
