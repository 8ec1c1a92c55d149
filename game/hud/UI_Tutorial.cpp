/*
 * Opens the first-play panel while the stored flag is unset. The confirm stores the flag, closes
 * the panel and starts the countdown, in that order.
 */
#include "game/hud/UI_Tutorial.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIActions.h"
#include "game/hud/UI_TimerStart.h"
#include "game/save/ZorvSave.h"

REGISTER_COMPONENT(UI_Tutorial, Tutorial);
REGISTER_UI_ACTION(UI_Tutorial, OnClick);

void UI_Tutorial::Start() {
    if (!ZorvSave::IsFirstTutorial() && Tutorial) Tutorial->SetActive(true);
}

void UI_Tutorial::OnClick() {
    // UI_TimerStart reads this flag in its own Start, so later plays count down without a confirm.
    // It is stored even when no countdown is found below.
    ZorvSave::SetFirstTutorial();
    if (Tutorial) Tutorial->SetActive(false);
    if (!UI_TimerStart::HasInstance()) {
        // a countdown made up here would start no level
        engine::Log::Error("UI_Tutorial: no start countdown in the scene to begin");
        return;
    }
    UI_TimerStart::Instance().Show();
}

bool UI_Tutorial::IsShown() const {
    // Asks about the hierarchy, so a panel under an inactive parent counts as not shown.
    return Tutorial && Tutorial->activeInHierarchy();
}

engine::Button* UI_Tutorial::ConfirmButton() const {
    if (!Tutorial) return nullptr;
    const auto buttons = Tutorial->GetComponentsInChildren<engine::Button>(true);
    return buttons.empty() ? nullptr : buttons.front();
}
