#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine::sdk {

// The clock of a simulated SDK: replies are scheduled some seconds ahead and run from
// Advance, on the frame that calls it, so every callback lands on the main thread. Replies
// due on the same Advance run in the order of their due time, then in the order scheduled.
class SimulatedTimeline {
public:
    void After(double seconds, std::function<void()> fn);
    // Moves the clock on and runs every reply that is due, including replies that a running
    // reply schedules within the same span.
    void Advance(double seconds);
    double Now() const { return _now; }
    std::size_t Pending() const { return _pending.size(); }

private:
    struct Reply {
        double due;
        std::uint64_t order;
        std::function<void()> fn;
    };
    std::vector<Reply> _pending;
    double _now = 0.0;
    std::uint64_t _nextOrder = 0;
};

}  // namespace engine::sdk
