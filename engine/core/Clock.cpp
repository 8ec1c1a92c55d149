/*
 * Keeps the one installed clock behind Clock::Current, and reads the system's local time for the
 * default one.
 */
#include "engine/core/Clock.h"

#include <ctime>

namespace engine {
namespace {

std::shared_ptr<const Clock>& Installed() {
    static std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

}  // namespace

const Clock& Clock::Current() {
    return *Installed();
}

void Clock::Install(std::shared_ptr<const Clock> clock) {
    // Null becomes a new system clock, so Current has an object to return.
    Installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

LocalTime SystemClock::Now() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // The offset is in seconds east of UTC: 12:00 UTC with 7200 reads 14:00.
    const auto offset = seconds(local.tm_gmtoff);
    return LocalTime(duration_cast<microseconds>(now.time_since_epoch()) + offset);
}

ScopedFakeClock::ScopedFakeClock(LocalTime start) : _clock(std::make_shared<FakeClock>(start)) {
    Clock::Install(_clock);
}

// Goes back to the system clock, not to whichever clock was installed before this scope.
ScopedFakeClock::~ScopedFakeClock() {
    Clock::Install(nullptr);
}

LocalTime MakeLocalTime(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    using namespace std::chrono;
    // The time fields are added to midnight, so hour 24 is 0:00 of the next day.
    const local_days d{std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day)};
    return LocalTime(duration_cast<microseconds>(d.time_since_epoch()) + hours(hour) + minutes(minute) +
                     seconds(second));
}

}  // namespace engine
