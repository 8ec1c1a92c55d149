/*
 * Moves a guide object with the player and turns its arrow to a target picked by a timed routine.
 * SearchRoutine writes _target and Update reads it; HasFreeTarget decides for both whether it
 * still counts.
 */
#include "game/play/P_Navigate.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/play/ItemBase.h"
#include "game/play/Mission.h"
#include "game/play/P_Controller.h"

REGISTER_COMPONENT(P_Navigate, Arrow);

namespace {
constexpr const char* kSearch = "SearchRoutine";
// Arrow and target this close: the arrow looks along the zero vector, which keeps its turn.
constexpr float kSamePlace = 1e-5f;
}  // namespace

bool P_Navigate::HasFreeTarget() const {
    return _target && !_target->IsCatch() && !_target->IsComplete();
}

void P_Navigate::ShowArrow(bool shown) {
    // Update calls this every frame, so SetActive runs only on a real change.
    if (Arrow && Arrow->gameObject().activeSelf() != shown) Arrow->gameObject().SetActive(shown);
}

void P_Navigate::Update() {
    if (_isLock) return;
    if (P_Controller::HasInstance()) transform().SetPosition(P_Controller::Instance().CharacterPosition());
    if (_isTable || !HasFreeTarget()) {
        ShowArrow(false);
        return;
    }
    ShowArrow(true);
    if (!Arrow) return;
    const glm::vec3 to = _target->transform().position();
    if (glm::distance(Arrow->position(), to) > kSamePlace) Arrow->LookAt(to);
}

void P_Navigate::StartSearch() {
    StopRoutine(kSearch);
    StartRoutine(kSearch, SearchRoutine());
}

engine::Routine P_Navigate::SearchRoutine() {
    while (true) {
        co_await engine::WaitForSeconds(SearchSeconds);
        // The wait comes first, so even the first target takes 0.5 s. A target that was caught or
        // completed is replaced here on a later round; Lock does not pause this loop.
        if (HasFreeTarget() || !Mission::HasInstance()) continue;
        if (ItemBase* nearest = Mission::Instance().FindItemRandomByDistance()) _target.Reset(nearest);
    }
}
