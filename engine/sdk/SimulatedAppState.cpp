/*
 * Queues changes of state and reports them later from Advance.
 */
#include "engine/sdk/SimulatedAppState.h"

#include <utility>

namespace engine::sdk {

void SimulatedAppState::Change(AppStateKind kind) {
    if (kind == _current) return;
    _current = kind;
    _unreported.push_back(kind);
}

void SimulatedAppState::Advance(double /*seconds*/) {
    // Emptied before the callbacks run, so a change made inside one waits for the next Advance.
    std::vector<AppStateKind> due = std::exchange(_unreported, {});
    for (AppStateKind kind : due) AppStateChangedCallback(kind);
}

}  // namespace engine::sdk
