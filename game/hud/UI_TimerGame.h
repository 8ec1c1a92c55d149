#pragma once

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/foundation/SingletonGame.h"

// The level timer: counts down one step per second of game time while not paused, ticks in
// the last ten seconds and opens the time-up popup at zero.
class UI_TimerGame : public Pellan::SingletonGame<UI_TimerGame> {
public:
    // --- set in the scene ---
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::Text> TxtTimer;

    // Seconds left.
    int MaxTime = 0;

    // Raised once when the countdown reaches 0 (with 00:00 shown), right after the time-up
    // popup opened.
    engine::Callback<> TimeUpCallback;
    // Raised on each step at 9 s or less, right after the tick sound was asked for.
    engine::Callback<> TickCallback;

    // Shows the panel and (re)starts the countdown from `maxTime`.
    void Show(int maxTime);
    // While paused, the steps pass without effect.
    void Pause(bool status);
    // Adds seconds and starts a fresh countdown; the display keeps its text until the first step.
    void AddTime(int time);
    // Stops the countdown; the display is left as it is.
    void Stop();

    // --- state, read by tests and the simulator ---
    bool IsPause() const { return _isPause; }
    bool IsRunning() const { return _isRunning; }

private:
    engine::Routine CountdownRoutine();
    void StartCountdown();
    void WriteText();

    bool _isPause = false;
    bool _isRunning = false;
};
