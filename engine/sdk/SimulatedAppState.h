#pragma once

#include <vector>

#include "engine/sdk/AppState.h"

namespace engine::sdk {

// The application's state as a test tells it. A change is reported from the next Advance,
// as the real notifier's reports are moved onto the frame; several changes between two
// frames are reported in order.
class SimulatedAppState final : public AppState {
public:
    AppStateKind Current() const override { return _current; }
    void Advance(double seconds);

    void GoToBackground() { Change(AppStateKind::Background); }
    void ComeToForeground() { Change(AppStateKind::Foreground); }

private:
    void Change(AppStateKind kind);

    AppStateKind _current = AppStateKind::Foreground;
    std::vector<AppStateKind> _unreported;
};

}  // namespace engine::sdk
