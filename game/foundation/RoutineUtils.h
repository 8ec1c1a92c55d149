#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Pellan {

// Ready-made waiting routines. The caller starts the returned routine on its own component,
// so the wait ends with that component's object:
//
//   StartRoutine(RoutineUtils::Run(2.f, [this] { ShowPopup(); }));
class RoutineUtils : public engine::Component {
public:
    // Waits `time` seconds of scaled game time, then calls `callback` once (when set).
    static engine::Routine Run(float time, std::function<void()> callback);
    // The same, calling `callback(index)`.
    static engine::Routine Run(float time, int index, std::function<void(int)> callback);
};

}  // namespace Pellan
