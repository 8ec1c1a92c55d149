#pragma once

#include <optional>
#include <string>
#include <string_view>

// The geolocation service's answer about the caller's address; only countryCode is used.
struct GeoIP {
    std::string country;
    std::string countryCode;

    // Reads a reply: a JSON object whose "countryCode" (and "country") are texts when present.
    // Anything else (not JSON, not an object, too deep, a member of another type) is an error,
    // described in `error`.
    static std::optional<GeoIP> Parse(std::string_view text, std::string* error = nullptr);
};

// Declared for the country list; nothing uses it.
struct Country {
    std::string name;
    std::string country;
};
