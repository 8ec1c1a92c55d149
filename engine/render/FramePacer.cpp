#include "engine/render/FramePacer.h"

#include <chrono>
#include <thread>

#include "engine/core/Time.h"

namespace engine {

int FramePacer::EffectiveFrameRate() const {
    const int target = Application::TargetFrameRate();
    return target >= 1 ? target : (_defaultFrameRate > 0 ? _defaultFrameRate : 0);
}

double FramePacer::Delay(double now) {
    const int rate = EffectiveFrameRate();
    if (rate <= 0) {
        _started = false;
        return 0.0;
    }
    const double period = 1.0 / rate;
    if (!_started || rate != _lastRate) {
        // The frame that just ended began at an unknown time: the grid starts now.
        _started = true;
        _lastRate = rate;
        _nextStart = now;
        return 0.0;
    }
    _nextStart += period;
    if (now > _nextStart + period) {
        // A long stall (loading, a breakpoint): no burst of short frames afterwards.
        _nextStart = now;
        return 0.0;
    }
    return _nextStart > now ? _nextStart - now : 0.0;
}

void FramePacer::Pace() {
    using Clock = std::chrono::steady_clock;
    const double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    const double wait = Delay(now);
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace engine
