#pragma once

#include <string>
#include <string_view>

namespace Pellan {

// Clock texts, currency amounts and short ids. Each clock conversion turns the seconds into a
// span rounded to the nearest millisecond (halves away from zero) and prints its components,
// not its totals: whole days or hours above the shown fields are dropped. A negative span
// gives negative components, and each keeps its sign inside its zero-filled field
// (-5 s shows as "00:-05").
class StringUtils {
public:
    // Number format of gold and diamond amounts: whole number with digit grouping.
    static constexpr std::string_view Currency = "#,##0";
    // `amount` in the Currency format with comma grouping: 1234567 -> "1,234,567".
    static std::string FormatCurrency(long long amount);

    // days:hours:minutes:seconds, 90061 -> "01:01:01:01"
    static std::string ConvertSecondTo_D_H_M_S(float seconds);
    // hours:minutes:seconds, 1800 -> "00:30:00"
    static std::string ConvertSecondTo_H_M_S(int seconds);
    // minutes:seconds, 125 -> "02:05"
    static std::string ConvertSecondTo_M_S(int seconds);
    // minutes:seconds:milliseconds, 65.25 -> "01:05:250"
    static std::string ConvertSecondTo_M_S_MS(float seconds);
    // "00:" then the minutes, 125 -> "00:02"
    static std::string ConvertSecondTo_M(float seconds);
    // the minutes as a plain number, 125 -> "2"
    static std::string ConvertSecondTo_M_Single(float seconds);
    // the seconds, 125 -> "05"
    static std::string ConvertSecondTo_S(float seconds);

    // 15 lower-case hexadecimal digits: a fresh version-4 UUID from engine::Random, without
    // its hyphens, cut short.
    static std::string GenerateUniqueId();
};

}  // namespace Pellan
