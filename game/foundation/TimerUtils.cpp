/*
 * Keeps three kinds of time mark as text in engine::Prefs and compares them with the local clock:
 * a calendar day for gifts, a tick count for countdowns and a date with time for game time. Each
 * kind has a Stored helper that reads and parses, a StoreNow or StoreToday helper that formats and
 * writes, and a public Format and Parse pair that must stay exact inverses in form. The public
 * methods hold no state of their own, so everything they know between calls lies under the
 * caller's key.
 */
#include "game/foundation/TimerUtils.h"

#include <array>
#include <charconv>
#include <limits>

#include "engine/store/SettingsStore.h"

namespace Pellan {
namespace {

using namespace std::chrono;

constexpr std::int64_t kTicksPerMicrosecond = 10;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
// 0001-01-01 to 1970-01-01 in ticks, and the last tick of 9999-12-31.
constexpr std::int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

// Sunday comes first because weekday::c_encoding() counts from Sunday as 0. The names are part of
// the stored text, so changing one makes marks already saved with it unreadable.
constexpr std::array<std::string_view, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonths = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};

// The received flag lives beside the day mark: key "gift" has its flag at "gift_a". A caller must
// not use such a suffixed name as the key of another mark.
std::string ReceivedKey(std::string_view key) {
    return std::string(key) + "_a";
}

local_days Today() {
    return floor<days>(engine::Clock::LocalNow());
}

std::optional<local_days> StoredDay(std::string_view key) {
    const std::string text = engine::Prefs::GetString(key);
    if (text.empty()) return std::nullopt;
    return TimerUtils::ParseDayMark(text);
}

void StoreToday(std::string_view key) {
    engine::Prefs::SetString(key, TimerUtils::FormatDayMark(Today()));
}

std::optional<std::int64_t> StoredTicks(std::string_view key) {
    if (!engine::Prefs::HasKey(key)) return std::nullopt;
    return TimerUtils::ParseTicks(engine::Prefs::GetString(key));
}

void StoreNowTicks(std::string_view key) {
    engine::Prefs::SetString(key, TimerUtils::FormatTicks(engine::Clock::LocalNow()));
}

std::optional<engine::LocalTime> StoredGameTime(std::string_view key) {
    if (!engine::Prefs::HasKey(key)) return std::nullopt;
    return TimerUtils::ParseGameTime(engine::Prefs::GetString(key));
}

void StoreNowGameTime(std::string_view key) {
    engine::Prefs::SetString(key, TimerUtils::FormatGameTime(engine::Clock::LocalNow()));
}

// Calling an empty std::function throws, so this test is what lets callers leave a callback out.
void Call(const TimerUtils::KeyCallback& callback, const std::string& key) {
    if (callback) callback(key);
}

// Meant for values of zero or more, since the zeros would go in front of a minus sign. A value
// wider than the field is kept whole.
std::string Padded(long long value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

// Reads exactly the digits of `text` into `value`; no sign, no blanks.
template <typename Int>
bool ReadDigits(std::string_view text, Int& value) {
    // The digit scan is needed because from_chars accepts a minus sign for signed types and stops
    // quietly at the first other character. A number too large for Int comes back as an error in
    // ec and is refused as well.
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ConsumePrefix(std::string_view& text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// Returns the index of the name found and cuts it off the text. No name in either table is the
// beginning of another, so the first match is the only one.
template <std::size_t N>
std::optional<unsigned> ConsumeName(std::string_view& text, const std::array<std::string_view, N>& names) {
    for (unsigned i = 0; i < N; ++i)
        if (ConsumePrefix(text, names[i])) return i;
    return std::nullopt;
}

}  // namespace

void TimerUtils::DailyGift(std::string_view key, const KeyCallback& nextDayCallback) {
    const std::string k(key);
    std::optional<local_days> mark = StoredDay(key);
    if (!mark) {
        Call(nextDayCallback, k);
        StoreToday(key);
        // Reading the mark back gives today's date, so the day check below stays quiet on a first
        // call unless midnight passes in between.
        mark = StoredDay(key);
    }
    if (mark && Today() > *mark) {
        Call(nextDayCallback, k);
        StoreToday(key);
    }
}

void TimerUtils::GiftInDay(std::string_view key, const KeyCallback& nextDayCallback) {
    const std::string k(key);
    std::optional<local_days> mark = StoredDay(key);
    if (!mark) {
        Call(nextDayCallback, k);
        StoreToday(key);
        mark = StoredDay(key);
    }
    // Fires while the gift is unclaimed. On the day after a claim the flag is still 1, so this
    // line is silent and the day check below fires and clears the flag; later calls that day then
    // fire from here.
    if (engine::Prefs::GetInt(ReceivedKey(key)) == 0) Call(nextDayCallback, k);
    if (mark && Today() > *mark) {
        Call(nextDayCallback, k);
        engine::Prefs::SetInt(ReceivedKey(key), 0);
        StoreToday(key);
    }
}

void TimerUtils::SetGiftInDayReceived(std::string_view key) {
    engine::Prefs::SetInt(ReceivedKey(key), 1);
}

void TimerUtils::CountDownTime(std::string_view key, int time, const RemainingCallback& timeCallback,
                               const KeyCallback& endTimeCallback) {
    const std::string k(key);
    std::optional<std::int64_t> start = StoredTicks(key);
    const std::int64_t now = TicksOf(engine::Clock::LocalNow());
    if (!start) {
        StoreNowTicks(key);
        // The first call counts from the same instant as now, so it reports the full time.
        start = now;
    }
    // Ticks span at most 10'000 years, so none of this overflows 64 bits.
    const std::int64_t elapsedTicks = now - *start;
    // Division drops the part second: with time 60 and 59.5 s elapsed, 59 is subtracted and 1 is
    // reported. At 60.5 s the report is 0 and the end callback fires. A clock set back makes the
    // elapsed time negative, so more than time can be reported.
    const long long remaining = static_cast<long long>(time) - elapsedTicks / kTicksPerSecond;
    if (timeCallback) {
        constexpr long long lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
        // A readable start may lie thousands of years away, which in seconds exceeds an int, so
        // the value is clamped before the cast.
        timeCallback(k, static_cast<int>(remaining < lo ? lo : remaining > hi ? hi : remaining));
    }
    // Nothing is stored here, so the end callback fires on every later call too until the
    // countdown is reset or deleted.
    if (now - static_cast<std::int64_t>(time) * kTicksPerSecond > *start) Call(endTimeCallback, k);
}

void TimerUtils::InitCountdown(std::string_view key) {
    if (!StoredTicks(key)) StoreNowTicks(key);
}

void TimerUtils::ResetCountDown(std::string_view key) {
    if (StoredTicks(key)) StoreNowTicks(key);
}

void TimerUtils::DeleteCountDown(std::string_view key) {
    engine::Prefs::DeleteKey(key);
}

void TimerUtils::SetTimeGame(std::string_view key) {
    if (!StoredGameTime(key)) StoreNowGameTime(key);
}

microseconds TimerUtils::GetTimeGame(std::string_view key) {
    const std::optional<engine::LocalTime> mark = StoredGameTime(key);
    if (!mark) return microseconds::zero();
    // Negative when the clock has been set back behind the mark.
    return engine::Clock::LocalNow() - *mark;
}

void TimerUtils::ResetTimeGame(std::string_view key) {
    StoreNowGameTime(key);
}

std::string TimerUtils::FormatDayMark(local_days day) {
    const year_month_day ymd{day};
    const weekday wd{day};
    return std::string(kWeekdays[wd.c_encoding()]) + ", " + std::string(kMonths[unsigned(ymd.month()) - 1]) + " " +
           std::to_string(unsigned(ymd.day())) + ", " + Padded(int(ymd.year()), 4);
}

std::optional<local_days> TimerUtils::ParseDayMark(std::string_view text) {
    const std::optional<unsigned> wd = ConsumeName(text, kWeekdays);
    if (!wd || !ConsumePrefix(text, ", ")) return std::nullopt;
    const std::optional<unsigned> monthIndex = ConsumeName(text, kMonths);
    if (!monthIndex || !ConsumePrefix(text, " ")) return std::nullopt;
    const std::size_t comma = text.find(", ");
    unsigned d = 0;
    int y = 0;
    // The comma position bounds the day to one or two digits: in "23, 2026" it is 2.
    if (comma == std::string_view::npos || comma > 2 || !ReadDigits(text.substr(0, comma), d)) return std::nullopt;
    const std::string_view yearText = text.substr(comma + 2);
    if (yearText.size() != 4 || !ReadDigits(yearText, y) || y < 1) return std::nullopt;
    const year_month_day ymd{year(y), month(*monthIndex + 1), day(d)};
    // Rejects dates such as February 30 before the weekday is worked out from them.
    if (!ymd.ok()) return std::nullopt;
    const local_days result{ymd};
    // A weekday that does not match the date means the text is not one of ours.
    if (weekday(result).c_encoding() != *wd) return std::nullopt;
    return result;
}

std::int64_t TimerUtils::TicksOf(engine::LocalTime time) {
    const std::int64_t us = time.time_since_epoch().count();
    constexpr std::int64_t minUs = -kTicksAtUnixEpoch / kTicksPerMicrosecond;
    constexpr std::int64_t maxUs = (kMaxTicks - kTicksAtUnixEpoch) / kTicksPerMicrosecond;
    // Clamping before the multiplication keeps it within 64 bits. One second after the 1970 epoch
    // is 1'000'000 us, which gives 621'355'968'010'000'000 ticks.
    if (us <= minUs) return 0;
    if (us >= maxUs) return kMaxTicks;
    return us * kTicksPerMicrosecond + kTicksAtUnixEpoch;
}

std::string TimerUtils::FormatTicks(engine::LocalTime time) {
    return std::to_string(TicksOf(time));
}

std::optional<std::int64_t> TimerUtils::ParseTicks(std::string_view text) {
    std::int64_t ticks = 0;
    if (!ReadDigits(text, ticks) || ticks > kMaxTicks) return std::nullopt;
    return ticks;
}

std::string TimerUtils::FormatGameTime(engine::LocalTime time) {
    const local_days day = floor<days>(time);
    const year_month_day ymd{day};
    // Rounding down drops the fraction, so a mark written at 10:00:00.9 reads back as 10:00:00 and
    // GetTimeGame then counts up to a second too much.
    const hh_mm_ss<seconds> clock{floor<seconds>(time - day)};
    return Padded(unsigned(ymd.month()), 2) + "/" + Padded(unsigned(ymd.day()), 2) + "/" + Padded(int(ymd.year()), 4) +
           " " + Padded(clock.hours().count(), 2) + ":" + Padded(clock.minutes().count(), 2) + ":" +
           Padded(clock.seconds().count(), 2);
}

std::optional<engine::LocalTime> TimerUtils::ParseGameTime(std::string_view text) {
    // MM/dd/yyyy HH:mm:ss
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    unsigned mo = 0, d = 0;
    int y = 0, h = 0, mi = 0, s = 0;
    if (!ReadDigits(text.substr(0, 2), mo) || !ReadDigits(text.substr(3, 2), d) || !ReadDigits(text.substr(6, 4), y) ||
        !ReadDigits(text.substr(11, 2), h) || !ReadDigits(text.substr(14, 2), mi) || !ReadDigits(text.substr(17, 2), s))
        return std::nullopt;
    const year_month_day ymd{year(y), month(mo), day(d)};
    // Every field is range-checked here so that MakeLocalTime receives only a real date and a time
    // up to 23:59:59.
    if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return engine::MakeLocalTime(y, mo, d, h, mi, s);
}

}  // namespace Pellan
