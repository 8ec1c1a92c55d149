#include "game/hud/UI_HandTutorial.h"

#include "engine/core/Reflection.h"
#include "game/save/ZorvSave.h"

REGISTER_COMPONENT(UI_HandTutorial, Id, Time);

void UI_HandTutorial::OnEnable() {
    if (ZorvSave::IsHandTutorial(Id)) {
        gameObject().SetActive(false);
        return;
    }
    // Going inactive ended the last wait with this object's routines: this one is fresh.
    StartRoutine("ShowRoutine", ShowRoutine());
}

engine::Routine UI_HandTutorial::ShowRoutine() {
    co_await engine::WaitForSeconds(Time);
    ZorvSave::SetHandTutorial(Id);
    gameObject().SetActive(false);
}
