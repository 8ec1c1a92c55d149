/*
 * Suspends routines by writing into their promise what they wait for. An awaiter calls Arm with
 * its kind of wait, then adds whatever that kind needs: a deadline, a predicate or a nested
 * routine. Destroying a suspended routine also frees the chain of nested ones below it.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {

void Arm(Routine::Handle h, WaitKind kind) {
    auto& p = h.promise();
    p.wait = kind;
    p.waitFrame = Engine::Current().TimeData().frameCount;
}

}  // namespace

void Routine::Destroy() {
    if (!_h) return;
    // a routine that was awaiting a nested one owns it
    Handle child = _h.promise().child;
    while (child) {
        // Read before destroy(), which frees the frame this promise lives in.
        Handle next = child.promise().child;
        child.destroy();
        child = next;
    }
    _h.destroy();
    _h = {};
}

void Routine::await_suspend(Handle parent) noexcept {
    // Release empties the awaited Routine, so its destructor can't free the frame the parent's
    // promise now holds.
    parent.promise().child = Release();
    Arm(parent, WaitKind::Child);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    Arm(h, WaitKind::Seconds);
    h.promise().until = Engine::Current().TimeData().time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    Arm(h, WaitKind::SecondsRealtime);
    h.promise().until = Engine::Current().TimeData().unscaledTime + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    Arm(h, WaitKind::NextFrame);
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    Arm(h, WaitKind::Until);
    h.promise().predicate = std::move(predicate);
}

void WaitWhile::await_suspend(Routine::Handle h) noexcept {
    Arm(h, WaitKind::While);
    h.promise().predicate = std::move(predicate);
}

}  // namespace engine
