/*
 * Keeps replies in an unsorted list and rescans it for the earliest due one before each call.
 */
#include "engine/sdk/SimulatedTimeline.h"

#include <algorithm>
#include <utility>

namespace engine::sdk {

void SimulatedTimeline::After(double seconds, std::function<void()> fn) {
    _pending.push_back(Reply{_now + std::max(0.0, seconds), _nextOrder++, std::move(fn)});
}

void SimulatedTimeline::Advance(double seconds) {
    const double end = _now + std::max(0.0, seconds);
    for (;;) {
        auto next = _pending.end();
        for (auto it = _pending.begin(); it != _pending.end(); ++it) {
            if (it->due > end) continue;
            if (next == _pending.end() || it->due < next->due || (it->due == next->due && it->order < next->order))
                next = it;
        }
        if (next == _pending.end()) break;
        // A reply due at 1.0 that calls After(0.5) schedules for 1.5, even when end is 3.0.
        _now = std::max(_now, next->due);
        // Taken out before the call, because fn may call After, which can reallocate _pending and
        // invalidate next.
        std::function<void()> fn = std::move(next->fn);
        _pending.erase(next);
        fn();
    }
    _now = end;
}

}  // namespace engine::sdk
