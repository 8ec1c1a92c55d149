/*
 * Runs a callback after a wait; it is taken by value, so the coroutine keeps it alive until then.
 */
#include "game/foundation/RoutineUtils.h"

namespace Pellan {

engine::Routine RoutineUtils::Run(float time, std::function<void()> callback) {
    co_await engine::WaitForSeconds(time);
    if (callback) callback();
}

engine::Routine RoutineUtils::Run(float time, int index, std::function<void(int)> callback) {
    co_await engine::WaitForSeconds(time);
    if (callback) callback(index);
}

}  // namespace Pellan
