#include "game/hud/UI_TimerStart.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/foundation/GameContext.h"
#include "game/foundation/StringUtils.h"
#include "game/hud/UI_Chat.h"
#include "game/play/LevelPrank.h"
#include "game/play/Mission.h"
#include "game/save/LevelModels.h"
#include "game/save/ZorvSave.h"

REGISTER_COMPONENT(UI_TimerStart, Panel, TxtTimer, TimeStart);

namespace {
constexpr const char* kCountdown = "CountdownRoutine";

// Read from the catalogue, not from the mission: the countdown may run its first frame before
// the mission has read its row.
bool IsActionLevel() {
    const LevelConfig* row = LevelModels::GetLevelConfig(GameContext::MapId);
    return row && row->LevelType == GameEnum::LevelType::Action;
}

// A prank level has no mission and no hunt to count down to: the player plays at once.
bool IsPrankLevel() {
    return !Mission::HasInstance() && LevelPrank::HasInstance();
}
}  // namespace

void UI_TimerStart::Start() {
    // On a first play the tutorial is up instead; its confirm button begins the countdown.
    if (ZorvSave::IsFirstTutorial()) Show();
}

void UI_TimerStart::Show() {
    if (IsActionLevel() || IsPrankLevel()) {
        StopRoutine(kCountdown);
        _isCounting = false;
        StartMission();
        return;
    }
    if (Panel) Panel->SetActive(true);
    WriteText();
    StopRoutine(kCountdown);
    _isCounting = true;
    StartRoutine(kCountdown, CountdownRoutine());
}

engine::Routine UI_TimerStart::CountdownRoutine() {
    while (true) {
        co_await engine::WaitForSeconds(1.f);
        TimeStart -= 1;
        WriteText();
        if (TimeStart <= 0) break;
    }
    _isCounting = false;
    // Hidden first: the level starts with the countdown gone. Should the panel be this
    // component's own object, this pass still runs to its end.
    if (Panel) Panel->SetActive(false);
    StartMission();
}

void UI_TimerStart::WriteText() {
    // The colour runs to the end of the label: nothing follows the time.
    if (TxtTimer)
        TxtTimer->SetText("Game will start in <color=yellow>" + Pellan::StringUtils::ConvertSecondTo_M_S(TimeStart));
}

void UI_TimerStart::StartMission() {
    if (!Mission::HasInstance()) {
        // a mission made up here would start an empty level
        if (!LevelPrank::HasInstance()) engine::Log::Error("UI_TimerStart: no mission in the scene to start");
    } else {
        Mission::Instance().StartGame();
    }
    _isDone = true;
    // The waiting room's chat ends with it.
    if (UI_Chat::HasInstance()) UI_Chat::Instance().Hide();
}
