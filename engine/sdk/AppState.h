#pragma once

#include "engine/core/Callback.h"

namespace engine::sdk {

enum class AppStateKind { Foreground, Background };

// Tells when the application goes to the background and comes back. The platform reports
// these off the main thread; implementations hand them on from the frame.
class AppState {
public:
    virtual ~AppState() = default;
    virtual AppStateKind Current() const = 0;

    // Raised once per change of state, never for a repeat of the current one.
    Callback<AppStateKind> AppStateChangedCallback;
};

}  // namespace engine::sdk
