#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine::sdk {

// The remote values a tester gives the simulated analytics service instead of a server: a JSON
// object of key -> text, number or boolean, which the service hands over as text, the way a
// real server's values arrive.
struct RemoteValues {
    std::map<std::string, std::string> values;
    // Keys whose value was none of the three (null, an array, an object), in file order.
    std::vector<std::string> ignored;
};

inline constexpr const char* kRemoteValuesFile = "remote-values.json";
inline constexpr std::size_t kRemoteValuesMaxBytes = std::size_t{1} << 20;
// The values are flat; a little nesting is read (and ignored), more is refused.
inline constexpr int kRemoteValuesMaxDepth = 16;

// Reads the text of a remote-values file. Fails, with a message that quotes nothing of the
// text, when it is larger than kRemoteValuesMaxBytes, not JSON, nested deeper than
// kRemoteValuesMaxDepth or not an object. Numbers are written as JSON writes them ("3",
// "0.25", "1e+100"), booleans as "true" / "false".
Result<RemoteValues> ParseRemoteValues(std::string_view text);

// The values of the file, for SetServerValues: none when the file is missing (no log line);
// none, with one error-log line, when it cannot be read or parsed; one error-log line naming
// the keys that were ignored.
std::map<std::string, std::string> ReadRemoteValuesFile(const std::filesystem::path& file);

}  // namespace engine::sdk
