#pragma once

#include <chrono>
#include <memory>

namespace engine {

// Local wall-clock time, with no time zone attached: what the device shows.
using LocalTime = std::chrono::local_time<std::chrono::microseconds>;

// The wall clock that day marks and countdowns read. Game code never calls the system
// clock directly; tests install a FakeClock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime Now() const = 0;

    // The clock in use (the system clock unless a test replaced it).
    static const Clock& Current();
    static LocalTime LocalNow() { return Current().Now(); }
    // Installs a clock for as long as the caller keeps the returned owner; passing
    // nullptr restores the system clock.
    static void Install(std::shared_ptr<const Clock> clock);
};

class SystemClock final : public Clock {
public:
    LocalTime Now() const override;
};

class FakeClock final : public Clock {
public:
    explicit FakeClock(LocalTime start) : _now(start) {}
    LocalTime Now() const override { return _now; }
    void Set(LocalTime t) { _now = t; }
    template <typename Rep, typename Period>
    void Advance(std::chrono::duration<Rep, Period> d) {
        _now += std::chrono::duration_cast<std::chrono::microseconds>(d);
    }

private:
    LocalTime _now;
};

// Installs a FakeClock for the lifetime of a test scope.
class ScopedFakeClock {
public:
    explicit ScopedFakeClock(LocalTime start);
    ~ScopedFakeClock();
    FakeClock& operator*() { return *_clock; }
    FakeClock* operator->() { return _clock.get(); }

private:
    std::shared_ptr<FakeClock> _clock;
};

// A local time from calendar fields, for tests and parsing.
LocalTime MakeLocalTime(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0);

}  // namespace engine
