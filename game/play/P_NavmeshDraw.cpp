/*
 * Keeps a floor line running from the player to a fixed point. SetDestination raises the draw flag
 * and starts the redraw loop, Update moves the object between redraws, and ClearDestination ends
 * both.
 */
#include "game/play/P_NavmeshDraw.h"

#include "engine/core/Reflection.h"
#include "engine/nav/NavPathDraw.h"
#include "game/play/P_Controller.h"

REGISTER_COMPONENT(P_NavmeshDraw, navmeshDraw);

namespace {
constexpr const char* kRedraw = "RedrawRoutine";
}  // namespace

void P_NavmeshDraw::SetDestination(engine::Transform& t) {
    _isDrawPath = true;
    _followTarget.Reset(P_Controller::HasInstance() ? P_Controller::Instance().CharacterTransform() : nullptr);
    // At the player before the first line, not a frame later: it starts at the player's feet.
    Follow();
    if (navmeshDraw) {
        navmeshDraw->SetDestination(t.position());
        navmeshDraw->Draw();
    }
    // The old loop is stopped first so that a new destination does not leave two running.
    StopRoutine(kRedraw);
    StartRoutine(kRedraw, RedrawRoutine());
}

void P_NavmeshDraw::ClearDestination() {
    // Follow tests this flag, so lowering it ends the following although _followTarget stays set.
    _isDrawPath = false;
    StopAllRoutines();
    if (navmeshDraw) navmeshDraw->Stop();
}

void P_NavmeshDraw::Update() {
    Follow();
}

void P_NavmeshDraw::Follow() {
    if (_isDrawPath && _followTarget) transform().SetPosition(_followTarget->position());
}

engine::Routine P_NavmeshDraw::RedrawRoutine() {
    while (true) {
        co_await engine::WaitForSeconds(RedrawSeconds);
        if (_isDrawPath && navmeshDraw) navmeshDraw->Draw();
    }
}
