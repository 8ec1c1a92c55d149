// libFuzzer target for the remote-values file as a tester writes it; scripts/fuzz-remote-values
// builds and runs it. Besides crashes and sanitizer reports it checks that a refusal quotes
// nothing of the text, that the values kept write back to a file that reads to the same values,
// and that every kept value reads through the analytics service's typed reads.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/sdk/RemoteValues.h"
#include "engine/sdk/SimulatedAnalytics.h"

namespace {

[[noreturn]] void Broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "remote values fuzz: %s\n%s\n", what, detail.c_str());
    std::abort();
}

bool KnownRefusal(const std::string& error) {
    for (const char* start : {"larger than ", "not JSON (at byte ", "nested more than ", "not a JSON object"})
        if (error.rfind(start, 0) == 0) return error.size() < 64;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = engine::sdk::ParseRemoteValues(text);
    if (!parsed) {
        if (!KnownRefusal(parsed.error())) Broken("a refusal that is not one of the four", parsed.error());
        return 0;
    }
    for (const std::string& key : parsed->ignored)
        if (parsed->values.count(key)) Broken("a key both kept and ignored", key);

    // the kept values, written as a file of texts, read back to themselves
    nlohmann::ordered_json file = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parsed->values) file[key] = value;
    const auto again = engine::sdk::ParseRemoteValues(file.dump());
    if (!again) Broken("the kept values do not read back", again.error());
    if (again->values != parsed->values || !again->ignored.empty())
        Broken("the kept values read back to other values", file.dump());

    engine::sdk::SimulatedAnalytics analytics({.fetchDelay = 0.0});
    analytics.SetServerValues(parsed->values);
    analytics.FetchAndActivateRemote();
    analytics.Advance(0.0);
    for (const auto& [key, value] : parsed->values) {
        if (analytics.RemoteString(key) != value) Broken("a server value is not what was set", key);
        (void)analytics.RemoteBool(key);
        (void)analytics.RemoteInt(key);
        (void)analytics.RemoteDouble(key);
    }
    return 0;
}
