#include "game/hud/UI_WasFound.h"

#include "engine/core/Reflection.h"

REGISTER_COMPONENT(UI_WasFound, Panel, TxtPlayerName);

namespace {
constexpr const char* kHide = "HideRoutine";
}  // namespace

void UI_WasFound::Show(const std::string& playerName) {
    if (Panel) Panel->SetActive(true);
    if (TxtPlayerName) TxtPlayerName->SetText("<color=yellow>" + playerName + "</color> WAS FOUND");
    // The latest name keeps the notice up for its full time.
    StopRoutine(kHide);
    StartRoutine(kHide, HideRoutine());
}

engine::Routine UI_WasFound::HideRoutine() {
    co_await engine::WaitForSeconds(ShowSeconds);
    if (Panel) Panel->SetActive(false);
}
