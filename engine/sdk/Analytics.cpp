/*
 * Converts between text and the values the analytics interface deals in: dependency statuses to
 * and from their names, and remote values to bool, integer or double. The remote parsers do not
 * report failure; text they cannot read becomes false or 0.
 */
#include "engine/sdk/Analytics.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine::sdk {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

// Compares against DependencyStatusName itself, so the two directions agree. The match is
// case-sensitive, and a status absent from this list would never be found.
std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name) {
    for (DependencyStatus status :
         {DependencyStatus::Available, DependencyStatus::UnavailableDisabled, DependencyStatus::UnavailableMissing,
          DependencyStatus::UnavailableUpdating, DependencyStatus::UnavailableOther}) {
        if (name == DependencyStatusName(status)) return status;
    }
    return std::nullopt;
}

namespace {

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

bool ParseRemoteBool(const std::string& text) {
    const std::string t = Lower(text);
    return t == "1" || t == "true" || t == "t" || t == "yes" || t == "y" || t == "on";
}

std::int64_t ParseRemoteInt(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec == std::errc{} && ptr == end) return value;
    // A whole number written with a fraction ("3.0") still reads; anything else is 0.
    const double d = ParseRemoteDouble(text);
    // The bound lies below the int64 limit of about 9.22e18, so the cast cannot overflow. "1e3"
    // gives 1000, "3.5" gives 0, and an integer too large for from_chars ends here as 0 as well.
    return (d == std::floor(d) && std::abs(d) < 9.0e18) ? static_cast<std::int64_t>(d) : 0;
}

double ParseRemoteDouble(const std::string& text) {
    if (text.empty()) return 0.0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must be consumed, so "5 " and "5x" give 0, and so do "inf" and "nan".
    return (end == text.c_str() + text.size() && std::isfinite(value)) ? value : 0.0;
}

}  // namespace engine::sdk
