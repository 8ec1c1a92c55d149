/*
 * Checks the stored time marks of TimerUtils: daily gifts, gifts that stay open until received,
 * countdowns and game time marks. The tests set a fake clock, call TimerUtils, and look at the
 * callbacks and at the text left under the key in Prefs. The first group pins the three text forms
 * that the later groups find in the store. A stored text that cannot be read is treated as a
 * missing mark throughout, and the junk tests hold each feature to that.
 */
#include "game/foundation/TimerUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/store/SettingsStore.h"

namespace {

using namespace std::chrono_literals;
using engine::MakeLocalTime;
using engine::Prefs;
using Pellan::TimerUtils;

// Every test starts at 10:00 on 23 December 2026 with an empty store held in memory, so no mark is
// carried over from another test.
class TimerUtilsTest : public ::testing::Test {
protected:
    TimerUtilsTest() : clock(MakeLocalTime(2026, 12, 23, 10, 0, 0)) {
        engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
    }
    // The destructor body runs before the members are destroyed, so the store is taken out while
    // the fake clock is still in place.
    ~TimerUtilsTest() override { engine::SettingsStore::Install(nullptr); }

    // Records every key a TimerUtils callback reports.
    TimerUtils::KeyCallback Recorder() {
        // The callback holds a pointer to the fixture, so it must not be kept beyond the test.
        return [this](const std::string& key) { fired.push_back(key); };
    }
    // Clearing makes each count cover only the calls since the last check.
    int FiredAndClear() {
        const int n = static_cast<int>(fired.size());
        fired.clear();
        return n;
    }

    engine::ScopedFakeClock clock;
    std::vector<std::string> fired;
};

// --- stored forms -------------------------------------------------------------------------

TEST_F(TimerUtilsTest, DayMarkIsTheLongUsEnglishDateAndReadsBack) {
    const auto day = std::chrono::floor<std::chrono::days>(MakeLocalTime(2026, 12, 23));
    EXPECT_EQ(TimerUtils::FormatDayMark(day), "Wednesday, December 23, 2026");
    EXPECT_EQ(TimerUtils::ParseDayMark("Wednesday, December 23, 2026"), day);
    const auto early = std::chrono::floor<std::chrono::days>(MakeLocalTime(2024, 3, 1));
    EXPECT_EQ(TimerUtils::FormatDayMark(early), "Friday, March 1, 2024");
    EXPECT_EQ(TimerUtils::ParseDayMark("Friday, March 1, 2024"), early);
}

// Reading accepts only what FormatDayMark would write. A weekday that does not fit the date, a
// two-digit year, a missing comma or one trailing space is enough to refuse the text.
TEST_F(TimerUtilsTest, DayMarkReadingRejectsAnythingElse) {
    for (const char* text :
         {"", "garbage", "12/23/2026", "Wednesday, December 32, 2026",
          "Thursday, December 23, 2026" /* wrong weekday */, "Wednesday, December 23, 26",
          "Wednesday December 23, 2026", "Mittwoch, 23. Dezember 2026", "Wednesday, December 23, 2026 "})
        EXPECT_FALSE(TimerUtils::ParseDayMark(text).has_value()) << text;
}

TEST_F(TimerUtilsTest, CountdownStartIsTicksSinceYearOne) {
    EXPECT_EQ(TimerUtils::FormatTicks(MakeLocalTime(1, 1, 1)), "0");
    EXPECT_EQ(TimerUtils::FormatTicks(MakeLocalTime(1970, 1, 1)), "621355968000000000");
    // A tick is 100 ns, so the extra 1500 us add 15000 ticks, seen in the last digits.
    EXPECT_EQ(TimerUtils::FormatTicks(MakeLocalTime(2026, 12, 23, 10, 0, 0) + 1500us), "639336168000015000");
    EXPECT_EQ(TimerUtils::ParseTicks("639336168000015000"), 639336168000015000);
    // The twenty-digit value does not fit in 64 bits. The last one does fit and is still refused,
    // so the reader also has an upper limit of its own.
    for (const char* text : {"", "-1", "12a", " 12", "99999999999999999999", "3155378976000000000"})
        EXPECT_FALSE(TimerUtils::ParseTicks(text).has_value()) << text;
}

TEST_F(TimerUtilsTest, GameTimeMarkRoundTripsToTheSecond) {
    const auto t = MakeLocalTime(2026, 3, 7, 21, 5, 9);
    // The 999 ms are cut off, not rounded up, so the mark reads back as t itself.
    EXPECT_EQ(TimerUtils::FormatGameTime(t + 999ms), "03/07/2026 21:05:09");
    EXPECT_EQ(TimerUtils::ParseGameTime("03/07/2026 21:05:09"), t);
    // Fields need their leading zeros, and the values must form a real date and time: hour 24 and
    // 30 February are refused.
    for (const char* text : {"", "3/7/2026 21:05:09", "03/07/2026 24:00:00", "02/30/2026 10:00:00",
                             "03-07-2026 21:05:09", "03/07/2026 21:05:09 PM", "0a/07/2026 21:05:09"})
        EXPECT_FALSE(TimerUtils::ParseGameTime(text).has_value()) << text;
}

// --- DailyGift ----------------------------------------------------------------------------

TEST_F(TimerUtilsTest, DailyGiftFiresOncePerCalendarDay) {
    TimerUtils::DailyGift("daily_reward_key", Recorder());
    ASSERT_EQ(fired, std::vector<std::string>{"daily_reward_key"});
    EXPECT_EQ(Prefs::GetString("daily_reward_key"), "Wednesday, December 23, 2026");
    fired.clear();

    clock->Advance(13h + 59min);  // 23:59 the same day
    TimerUtils::DailyGift("daily_reward_key", Recorder());
    EXPECT_EQ(FiredAndClear(), 0);

    clock->Advance(2min);  // just past midnight
    TimerUtils::DailyGift("daily_reward_key", Recorder());
    EXPECT_EQ(FiredAndClear(), 1);
    TimerUtils::DailyGift("daily_reward_key", Recorder());
    EXPECT_EQ(FiredAndClear(), 0);

    clock->Advance(24h * 5);  // skipped days still open only one
    TimerUtils::DailyGift("daily_reward_key", Recorder());
    EXPECT_EQ(FiredAndClear(), 1);
    // The mark takes today's date rather than moving on one day from the old mark, so the days in
    // between are not made up later.
    EXPECT_EQ(Prefs::GetString("daily_reward_key"), "Tuesday, December 29, 2026");
}

TEST_F(TimerUtilsTest, DailyGiftWithTheClockSetBackWaitsForTheStoredDay) {
    TimerUtils::DailyGift("k", Recorder());
    FiredAndClear();
    // With the clock behind the stored day, the call neither fires nor rewrites the mark. If it
    // stored the 20th, the call on the 23rd would fire a second time for that day.
    clock->Set(MakeLocalTime(2026, 12, 20, 12, 0, 0));
    TimerUtils::DailyGift("k", Recorder());
    clock->Set(MakeLocalTime(2026, 12, 23, 23, 0, 0));
    TimerUtils::DailyGift("k", Recorder());
    EXPECT_EQ(FiredAndClear(), 0);
    clock->Set(MakeLocalTime(2026, 12, 24, 0, 0, 0));
    TimerUtils::DailyGift("k", Recorder());
    EXPECT_EQ(FiredAndClear(), 1);
}

TEST_F(TimerUtilsTest, UnreadableDayMarkCountsAsNoMark) {
    // The text names the current day, yet it is not in the stored form, so the gift fires and the
    // mark is replaced. The second call then finds a readable mark and stays quiet.
    Prefs::SetString("k", "23.12.2026");  // a mark from another culture
    TimerUtils::DailyGift("k", Recorder());
    EXPECT_EQ(FiredAndClear(), 1);
    EXPECT_EQ(Prefs::GetString("k"), "Wednesday, December 23, 2026");
    TimerUtils::DailyGift("k", Recorder());
    EXPECT_EQ(FiredAndClear(), 0);
}

TEST_F(TimerUtilsTest, NullCallbackStillStoresTheMark) {
    // The day counts as used even though nobody was told.
    TimerUtils::DailyGift("k", nullptr);
    EXPECT_EQ(Prefs::GetString("k"), "Wednesday, December 23, 2026");
}

// --- GiftInDay ----------------------------------------------------------------------------

TEST_F(TimerUtilsTest, GiftInDayFiresUntilReceivedThenWaitsForTheNextDay) {
    // First call ever: once for the missing mark, once for the flag not yet set.
    TimerUtils::GiftInDay("g", Recorder());
    EXPECT_EQ(FiredAndClear(), 2);
    TimerUtils::GiftInDay("g", Recorder());
    // The mark now holds today, so only the unset flag reports, and it does so on each call until
    // the gift is received.
    EXPECT_EQ(FiredAndClear(), 1);

    TimerUtils::SetGiftInDayReceived("g");
    // The received flag has its own entry, named by the key with "_a" added.
    EXPECT_EQ(Prefs::GetInt("g_a"), 1);
    TimerUtils::GiftInDay("g", Recorder());
    clock->Advance(13h);
    TimerUtils::GiftInDay("g", Recorder());
    EXPECT_EQ(FiredAndClear(), 0);

    clock->Advance(1h);  // next day: fires and clears the flag
    TimerUtils::GiftInDay("g", Recorder());
    // One report, not two: the new day reports, while the flag was still set when the call began
    // and adds nothing. The call clears the flag, so the next one reports again.
    EXPECT_EQ(FiredAndClear(), 1);
    EXPECT_EQ(Prefs::GetInt("g_a"), 0);
    TimerUtils::GiftInDay("g", Recorder());
    EXPECT_EQ(FiredAndClear(), 1);
}

TEST_F(TimerUtilsTest, GiftInDayNextDayWithFlagUnsetFiresTwice) {
    TimerUtils::GiftInDay("g", Recorder());
    FiredAndClear();
    clock->Advance(24h);
    // The new day and the unset flag each report on their own, so the same key arrives twice from
    // one call.
    TimerUtils::GiftInDay("g", Recorder());
    EXPECT_EQ(fired, (std::vector<std::string>{"g", "g"}));
}

// --- countdowns ---------------------------------------------------------------------------

struct CountdownCase {
    // Time passed since the countdown was started.
    std::chrono::microseconds after;
    // Whole seconds the callback should be given; below zero once a full second has passed beyond
    // the end.
    int remaining;
    bool ended;
};

TEST_F(TimerUtilsTest, CountDownTimeReportsTruncatedRemainderAndEndsStrictlyAfterTime) {
    // The results match cutting the elapsed time to whole seconds before subtracting. After 1799.5
    // s that is 1800 - 1799 = 1, and after 1800.5 s it is 1800 - 1800 = 0. The end is judged on
    // the exact time: at 1800 s it has not ended, one microsecond later it has, though both report
    // 0.
    const CountdownCase cases[] = {
        {0s, 1800, false},    {1799500ms, 1, false}, {1800s, 0, false},
        {1800500ms, 0, true}, {1801s, -1, true},     {1800s + 1us, 0, true},
    };
    for (const auto& c : cases) {
        // A stored start is kept by later calls, so it has to go before the next row can start its
        // own countdown.
        Prefs::DeleteAll();
        const auto start = MakeLocalTime(2026, 12, 23, 10, 0, 0);
        clock->Set(start);
        TimerUtils::CountDownTime("spin_time_key", 1800, nullptr, nullptr);  // starts it
        ASSERT_EQ(Prefs::GetString("spin_time_key"), TimerUtils::FormatTicks(start));

        clock->Set(start + c.after);
        // A list rather than a single number, so the comparison also proves that the callback ran
        // exactly once.
        std::vector<int> reported;
        bool ended = false;
        TimerUtils::CountDownTime(
            "spin_time_key", 1800,
            [&](const std::string& key, int remaining) {
                EXPECT_EQ(key, "spin_time_key");
                reported.push_back(remaining);
            },
            [&](const std::string& key) { ended = true; });
        EXPECT_EQ(reported, std::vector<int>{c.remaining}) << c.after.count() << " us";
        EXPECT_EQ(ended, c.ended) << c.after.count() << " us";
    }
}

TEST_F(TimerUtilsTest, CountdownDoesNotRestartUntilDeleted) {
    TimerUtils::CountDownTime("c", 60, nullptr, nullptr);
    clock->Advance(100s);
    int remaining = 0;
    auto report = [&](const std::string&, int r) { remaining = r; };
    TimerUtils::CountDownTime("c", 60, report, nullptr);
    // 60 - 100 = -40: the countdown runs on past its end and keeps its first start.
    EXPECT_EQ(remaining, -40);

    TimerUtils::DeleteCountDown("c");
    EXPECT_FALSE(Prefs::HasKey("c"));
    TimerUtils::CountDownTime("c", 60, report, nullptr);
    // The call that starts a countdown also reports it, with the full time left.
    EXPECT_EQ(remaining, 60);
}

TEST_F(TimerUtilsTest, InitAndResetCountdownOnlyActOnTheirSideOfStored) {
    // ResetCountDown moves an existing start to now and does nothing without one. InitCountdown is
    // the opposite: it stores a start only when there is none.
    TimerUtils::ResetCountDown("c");
    EXPECT_FALSE(Prefs::HasKey("c"));

    TimerUtils::InitCountdown("c");
    const std::string started = Prefs::GetString("c");
    EXPECT_EQ(started, TimerUtils::FormatTicks(clock->Now()));

    clock->Advance(10s);
    TimerUtils::InitCountdown("c");
    EXPECT_EQ(Prefs::GetString("c"), started);

    TimerUtils::ResetCountDown("c");
    EXPECT_EQ(Prefs::GetString("c"), TimerUtils::FormatTicks(clock->Now()));
}

TEST_F(TimerUtilsTest, UnreadableCountdownStartCountsAsNoCountdown) {
    // None of these reads as a start. ResetCountDown leaves the junk as it is, while CountDownTime
    // and InitCountdown replace it with the current time.
    for (const char* junk : {"", "not ticks", "-5", "99999999999999999999999"}) {
        Prefs::SetString("c", junk);
        TimerUtils::ResetCountDown("c");
        EXPECT_EQ(Prefs::GetString("c"), junk) << "reset restarted a countdown from \"" << junk << "\"";

        // Starts at 0 so that 1800 below can only come from the callback.
        int remaining = 0;
        bool ended = false;
        TimerUtils::CountDownTime(
            "c", 1800, [&](const std::string&, int r) { remaining = r; }, [&](const std::string&) { ended = true; });
        EXPECT_EQ(remaining, 1800) << junk;
        EXPECT_FALSE(ended) << junk;
        EXPECT_EQ(Prefs::GetString("c"), TimerUtils::FormatTicks(clock->Now())) << junk;

        // CountDownTime has just stored a valid start, so the junk is put back to try
        // InitCountdown on it.
        Prefs::SetString("c", junk);
        TimerUtils::InitCountdown("c");
        EXPECT_EQ(Prefs::GetString("c"), TimerUtils::FormatTicks(clock->Now())) << junk;
    }
}

// --- game time marks ----------------------------------------------------------------------

TEST_F(TimerUtilsTest, GameTimeMarkMeasuresTimeSinceItWasSet) {
    // Without a mark the elapsed time is zero.
    EXPECT_EQ(TimerUtils::GetTimeGame("t"), 0us);
    clock->Advance(250ms);  // the mark keeps whole seconds only
    TimerUtils::SetTimeGame("t");
    EXPECT_EQ(Prefs::GetString("t"), "12/23/2026 10:00:00");

    clock->Advance(90min);
    TimerUtils::SetTimeGame("t");  // keeps the first mark
    // The mark says 10:00:00 but was set 250 ms later, so the dropped fraction shows up in the
    // measured time.
    EXPECT_EQ(TimerUtils::GetTimeGame("t"), 90min + 250ms);

    // Unlike SetTimeGame this replaces the mark. The clock stands at 11:30:00.250 and the mark
    // becomes 11:30:00, so 3 s later 3.25 s are measured.
    TimerUtils::ResetTimeGame("t");
    clock->Advance(3s);
    EXPECT_EQ(TimerUtils::GetTimeGame("t"), 3s + 250ms);
}

TEST_F(TimerUtilsTest, UnreadableGameTimeMarkCountsAsNoMark) {
    Prefs::SetString("t", "yesterday");
    EXPECT_EQ(TimerUtils::GetTimeGame("t"), 0us);
    // SetTimeGame keeps a readable mark, but junk does not count as one and is overwritten.
    TimerUtils::SetTimeGame("t");
    EXPECT_EQ(Prefs::GetString("t"), "12/23/2026 10:00:00");
}

}  // namespace
