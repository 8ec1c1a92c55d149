// libFuzzer target for the geolocation service's reply as the region check reads it;
// scripts/fuzz-geo-reply builds and runs it. Besides crashes and sanitizer reports it checks
// that whatever code a reply yields reads back the same from a reply that carries only it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/ads/GeoIP.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<GeoIP> geo = GeoIP::Parse(text, &error);
    if (!geo) {
        if (error.empty()) {
            std::fprintf(stderr, "geo fuzz: a refused reply without a reason\n");
            std::abort();
        }
        return 0;
    }
    nlohmann::json again;
    again["countryCode"] = geo->countryCode;
    // texts that are not valid UTF-8 cannot be written back; the reader passes them through
    std::string dumped;
    try {
        dumped = again.dump();
    } catch (const nlohmann::json::exception&) {
        return 0;
    }
    const std::optional<GeoIP> back = GeoIP::Parse(dumped);
    if (!back || back->countryCode != geo->countryCode) {
        std::fprintf(stderr, "geo fuzz: the code does not read back\n");
        std::abort();
    }
    return 0;
}
