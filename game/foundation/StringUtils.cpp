#include "game/foundation/StringUtils.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/core/Random.h"

namespace Pellan {
namespace {

// The components of a span of whole milliseconds; each carries the span's sign, the way
// integer division and remainder truncate toward zero.
struct Span {
    long long days, hours, minutes, seconds, milliseconds;
};

Span SplitMilliseconds(long long ms) {
    return Span{ms / 86'400'000, (ms / 3'600'000) % 24, (ms / 60'000) % 60, (ms / 1000) % 60, ms % 1000};
}

// The largest span any clock text is asked for is far below this; it keeps the integer
// maths defined for absurd inputs (infinity, 1e30) instead of overflowing.
constexpr long long kMaxMilliseconds = std::numeric_limits<std::int64_t>::max() / 10'000;

long long RoundToMilliseconds(double seconds) {
    if (std::isnan(seconds)) return 0;
    const double ms = seconds * 1000.0;
    if (ms >= static_cast<double>(kMaxMilliseconds)) return kMaxMilliseconds;
    if (ms <= -static_cast<double>(kMaxMilliseconds)) return -kMaxMilliseconds;
    // Halves round away from zero.
    return static_cast<long long>(ms + (ms >= 0 ? 0.5 : -0.5));
}

Span SplitSeconds(double seconds) {
    return SplitMilliseconds(RoundToMilliseconds(seconds));
}

// A component zero-filled to `width` digits, a minus sign in front when negative ("-05").
std::string Field(long long value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

std::string StringUtils::FormatCurrency(long long amount) {
    // Negate as unsigned so the most negative value still prints.
    const unsigned long long magnitude =
        amount < 0 ? 0ULL - static_cast<unsigned long long>(amount) : static_cast<unsigned long long>(amount);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (amount < 0) out += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string StringUtils::ConvertSecondTo_D_H_M_S(float seconds) {
    const Span s = SplitSeconds(seconds);
    return Field(s.days, 2) + ":" + Field(s.hours, 2) + ":" + Field(s.minutes, 2) + ":" + Field(s.seconds, 2);
}

std::string StringUtils::ConvertSecondTo_H_M_S(int seconds) {
    const Span s = SplitSeconds(seconds);
    return Field(s.hours, 2) + ":" + Field(s.minutes, 2) + ":" + Field(s.seconds, 2);
}

std::string StringUtils::ConvertSecondTo_M_S(int seconds) {
    const Span s = SplitSeconds(seconds);
    return Field(s.minutes, 2) + ":" + Field(s.seconds, 2);
}

std::string StringUtils::ConvertSecondTo_M_S_MS(float seconds) {
    const Span s = SplitSeconds(seconds);
    return Field(s.minutes, 2) + ":" + Field(s.seconds, 2) + ":" + Field(s.milliseconds, 3);
}

std::string StringUtils::ConvertSecondTo_M(float seconds) {
    return Field(0, 2) + ":" + Field(SplitSeconds(seconds).minutes, 2);
}

std::string StringUtils::ConvertSecondTo_M_Single(float seconds) {
    return std::to_string(SplitSeconds(seconds).minutes);
}

std::string StringUtils::ConvertSecondTo_S(float seconds) {
    return Field(SplitSeconds(seconds).seconds, 2);
}

std::string StringUtils::GenerateUniqueId() {
    std::uint8_t bytes[16];
    for (int i = 0; i < 16; i += 4) {
        const std::uint32_t r = engine::Random::NextUInt();
        for (int b = 0; b < 4; ++b) bytes[i + b] = static_cast<std::uint8_t>(r >> (8 * b));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant

    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(32);
    for (std::uint8_t b : bytes) {
        hex += kHex[b >> 4];
        hex += kHex[b & 0x0F];
    }
    return hex.substr(0, 15);
}

}  // namespace Pellan
