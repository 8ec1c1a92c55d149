/*
 * Checks the text helpers of StringUtils in three groups: clock texts made from seconds, amounts
 * grouped by commas, and random ids. The clock and currency tests walk a table of inputs and
 * expected texts in one loop, so a new case is one more row. The id tests draw from the engine's
 * shared random generator and seed it first, which makes every run see the same ids.
 */
#include "game/foundation/StringUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>

#include "engine/core/Random.h"

namespace {

using Pellan::StringUtils;

// One row of the clock table. The conversion is held as a callable because the rows call different
// functions, some with whole numbers and some with floats.
struct ClockTextCase {
    const char* name;
    std::function<std::string()> convert;
    const char* expected;
};

TEST(StringUtilsTest, ClockTextsShowComponentsRoundedToTheMillisecond) {
    // Each format keeps its own fields and drops anything larger: 3725 s is 1 h 2 min 5 s, so
    // H_M_S gives "01:02:05" and M_S only "02:05". Only the D_H_M_S rows have a field for days. A
    // negative input puts the sign in each nonzero field, so -65 s reads "-01:-05". Rounding comes
    // before the split: 59.9996 s becomes 60.000 s and carries into the minute.
    const ClockTextCase cases[] = {
        {"M_S 59", [] { return StringUtils::ConvertSecondTo_M_S(59); }, "00:59"},
        {"M_S 60", [] { return StringUtils::ConvertSecondTo_M_S(60); }, "01:00"},
        {"M_S 0", [] { return StringUtils::ConvertSecondTo_M_S(0); }, "00:00"},
        {"M_S 125", [] { return StringUtils::ConvertSecondTo_M_S(125); }, "02:05"},
        {"M_S drops hours", [] { return StringUtils::ConvertSecondTo_M_S(3725); }, "02:05"},
        {"M_S negative keeps sign in field", [] { return StringUtils::ConvertSecondTo_M_S(-5); }, "00:-05"},
        {"M_S negative minutes", [] { return StringUtils::ConvertSecondTo_M_S(-65); }, "-01:-05"},
        {"H_M_S 1800", [] { return StringUtils::ConvertSecondTo_H_M_S(1800); }, "00:30:00"},
        {"H_M_S drops a whole day", [] { return StringUtils::ConvertSecondTo_H_M_S(86400); }, "00:00:00"},
        {"H_M_S 3725", [] { return StringUtils::ConvertSecondTo_H_M_S(3725); }, "01:02:05"},
        {"H_M_S 90061", [] { return StringUtils::ConvertSecondTo_H_M_S(90061); }, "01:01:01"},
        {"D_H_M_S 90061", [] { return StringUtils::ConvertSecondTo_D_H_M_S(90061.f); }, "01:01:01:01"},
        {"D_H_M_S 0", [] { return StringUtils::ConvertSecondTo_D_H_M_S(0.f); }, "00:00:00:00"},
        {"D_H_M_S 100 days", [] { return StringUtils::ConvertSecondTo_D_H_M_S(8640000.f); }, "100:00:00:00"},
        {"M_S_MS 65.25", [] { return StringUtils::ConvertSecondTo_M_S_MS(65.25f); }, "01:05:250"},
        {"M_S_MS rounds up into the next minute", [] { return StringUtils::ConvertSecondTo_M_S_MS(59.9996f); },
         "01:00:000"},
        {"M_S_MS rounds down", [] { return StringUtils::ConvertSecondTo_M_S_MS(1.0004f); }, "00:01:000"},
        {"M_S_MS negative", [] { return StringUtils::ConvertSecondTo_M_S_MS(-0.005f); }, "00:00:-005"},
        {"M 125", [] { return StringUtils::ConvertSecondTo_M(125.f); }, "00:02"},
        {"M drops hours", [] { return StringUtils::ConvertSecondTo_M(3725.f); }, "00:02"},
        {"M_Single 125", [] { return StringUtils::ConvertSecondTo_M_Single(125.f); }, "2"},
        {"M_Single 59 minutes", [] { return StringUtils::ConvertSecondTo_M_Single(3599.f); }, "59"},
        {"M_Single rounds into the next minute", [] { return StringUtils::ConvertSecondTo_M_Single(59.9996f); }, "1"},
        {"S 125", [] { return StringUtils::ConvertSecondTo_S(125.f); }, "05"},
        {"S negative", [] { return StringUtils::ConvertSecondTo_S(-5.f); }, "-05"},
    };
    // One line checks all the rows, so the row's name is what tells a failure apart.
    for (const auto& c : cases) EXPECT_EQ(c.convert(), c.expected) << c.name;
}

TEST(StringUtilsTest, AbsurdSecondsGiveATextInsteadOfOverflowing) {
    // Only that these terminate with defined behaviour; the values are not meaningful.
    EXPECT_EQ(StringUtils::ConvertSecondTo_M_S_MS(std::numeric_limits<float>::quiet_NaN()), "00:00:000");
    // Converting a float outside the integer range is undefined in C++, so the input has to be
    // limited before any cast. Some text is all that is asked for.
    EXPECT_FALSE(StringUtils::ConvertSecondTo_D_H_M_S(std::numeric_limits<float>::infinity()).empty());
    EXPECT_FALSE(StringUtils::ConvertSecondTo_D_H_M_S(-1e30f).empty());
}

TEST(StringUtilsTest, CurrencyGroupsThousandsWithCommas) {
    EXPECT_EQ(StringUtils::Currency, "#,##0");
    // -999 shows that the sign does not count as a digit when groups are formed. The smallest long
    // long has no positive counterpart in that type, so plain negation would overflow on it.
    const std::pair<long long, const char*> cases[] = {
        {0, "0"},          {7, "7"},          {999, "999"},
        {1000, "1,000"},   {12345, "12,345"}, {1234567, "1,234,567"},
        {-1234, "-1,234"}, {-999, "-999"},    {std::numeric_limits<long long>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(StringUtils::FormatCurrency(amount), text) << amount;
}

TEST(StringUtilsTest, UniqueIdIsFifteenLowerHexDigitsOfAVersion4Uuid) {
    engine::Random::InitState(12345);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = StringUtils::GenerateUniqueId();
        // A wrong length ends the test here, because id[12] is read below.
        ASSERT_EQ(id.size(), 15u) << id;
        for (char c : id) ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << id;
        // The 13th hex digit of a version-4 UUID is its version.
        EXPECT_EQ(id[12], '4') << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(StringUtilsTest, UniqueIdsReplayWithTheSameSeed) {
    engine::Random::InitState(7);
    const std::string first = StringUtils::GenerateUniqueId();
    // Seeding again puts the generator back to the same state. Without it the second id would
    // continue the sequence and differ.
    engine::Random::InitState(7);
    EXPECT_EQ(StringUtils::GenerateUniqueId(), first);
}

}  // namespace
