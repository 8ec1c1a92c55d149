#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"

namespace Pellan {

// Wall-clock checks that survive restarts: day marks, countdowns and game time marks kept
// in the stored settings under keys the callers choose. Time comes from engine::Clock, so
// tests move a fake clock. A stored text that cannot be read back (damaged, or written by
// something else) counts as nothing stored: it is replaced the next time a mark is written.
class TimerUtils {
public:
    using KeyCallback = std::function<void(const std::string& key)>;
    using RemainingCallback = std::function<void(const std::string& key, int remainingSeconds)>;

    // Calls `nextDayCallback(key)` on the first call of each local calendar day (and on the
    // first call ever). A clock set back fires nothing until the date passes the mark again.
    static void DailyGift(std::string_view key, const KeyCallback& nextDayCallback);
    // Calls `nextDayCallback(key)` on every call of a day until SetGiftInDayReceived(key),
    // then not again before the next day. One call may fire it twice; handlers must cope.
    static void GiftInDay(std::string_view key, const KeyCallback& nextDayCallback);
    static void SetGiftInDayReceived(std::string_view key);

    // Starts a countdown of `time` seconds at `key` when none runs, reports the remaining whole
    // seconds (negative once over), and calls `endTimeCallback(key)` once strictly more than
    // `time` seconds have passed. The countdown never restarts by itself: see DeleteCountDown.
    static void CountDownTime(std::string_view key, int time, const RemainingCallback& timeCallback,
                              const KeyCallback& endTimeCallback);
    // Starts a countdown only when none is stored.
    static void InitCountdown(std::string_view key);
    // Restarts a countdown only when one is stored.
    static void ResetCountDown(std::string_view key);
    static void DeleteCountDown(std::string_view key);

    // Stores now as the game time mark only when none is stored.
    static void SetTimeGame(std::string_view key);
    // Time from the stored game time mark to now; zero when no readable mark is stored.
    static std::chrono::microseconds GetTimeGame(std::string_view key);
    // Stores now as the game time mark, replacing any.
    static void ResetTimeGame(std::string_view key);

    // The stored forms, public so the save tools and tests can read and write them.
    // Day mark: the long US-English date, "Wednesday, December 23, 2026".
    static std::string FormatDayMark(std::chrono::local_days day);
    static std::optional<std::chrono::local_days> ParseDayMark(std::string_view text);
    // Countdown start: decimal 100 ns ticks since 0001-01-01 00:00 local time.
    // Times outside years 1 to 9999 are clamped into that range.
    static std::int64_t TicksOf(engine::LocalTime time);
    static std::string FormatTicks(engine::LocalTime time);
    static std::optional<std::int64_t> ParseTicks(std::string_view text);
    // Game time mark: "MM/dd/yyyy HH:mm:ss", 24-hour clock.
    static std::string FormatGameTime(engine::LocalTime time);
    static std::optional<engine::LocalTime> ParseGameTime(std::string_view text);
};

}  // namespace Pellan
