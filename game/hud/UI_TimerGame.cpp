/*
 * Counts MaxTime down in a named routine, which lets Show, AddTime and Stop replace or end it.
 * Each unpaused step writes the label and then ticks if time is short; the step that reaches zero
 * also opens the popup and calls the listeners.
 */
#include "game/hud/UI_TimerGame.h"

#include "engine/core/Reflection.h"
#include "game/foundation/SoundUtils.h"
#include "game/foundation/StringUtils.h"
#include "game/popups/PopupTimeUp.h"

REGISTER_COMPONENT(UI_TimerGame, Panel, TxtTimer);

namespace {
constexpr const char* kCountdown = "CountdownRoutine";
constexpr int kTickFrom = 9;
}  // namespace

void UI_TimerGame::Show(int maxTime) {
    if (Panel) Panel->SetActive(true);
    Stop();
    MaxTime = maxTime;
    WriteText();
    StartCountdown();
}

void UI_TimerGame::Pause(bool status) {
    // The routine keeps waking each second, so resuming takes effect at its next wake. Show and
    // AddTime leave this flag as it is.
    _isPause = status;
}

void UI_TimerGame::AddTime(int time) {
    // The new routine waits a full second before its first step, so any part of a second already
    // waited is dropped.
    Stop();
    MaxTime += time;
    StartCountdown();
}

void UI_TimerGame::Stop() {
    StopRoutine(kCountdown);
    _isRunning = false;
}

void UI_TimerGame::StartCountdown() {
    _isRunning = true;
    StartRoutine(kCountdown, CountdownRoutine());
}

engine::Routine UI_TimerGame::CountdownRoutine() {
    while (true) {
        co_await engine::WaitForSeconds(1.f);
        if (_isPause) continue;
        MaxTime -= 1;
        WriteText();
        // Counting from 10, the first tick comes on reaching 9 and the last on 0, ten in all.
        if (MaxTime <= kTickFrom) {
            Pellan::SoundUtils::Tick();
            TickCallback.Invoke();
        }
        if (MaxTime <= 0) break;
    }
    // Before the listeners: the time-up choice may start a fresh countdown from inside them.
    _isRunning = false;
    if (PopupTimeUp::HasInstance()) PopupTimeUp::Instance().Show();
    TimeUpCallback.Invoke();
}

void UI_TimerGame::WriteText() {
    if (TxtTimer) TxtTimer->SetText(Pellan::StringUtils::ConvertSecondTo_M_S(MaxTime));
}
