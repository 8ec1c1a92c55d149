/*
 * Turns the JSON text of a remote-values file into a flat map of strings. Bad text is refused as a
 * whole, while a single unusable value only puts its key on a list and leaves the rest intact. The
 * file reader fetches the text, passes it to the parser and logs what went wrong, so its caller
 * gets a plain map and learns of a failure only from the log.
 */
#include "engine/sdk/RemoteValues.h"

#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/sdk/DataFile.h"

namespace engine::sdk {
namespace {

using Json = nlohmann::ordered_json;

// A key as a log line shows it: quoted, escaped, and cut short.
std::string Quoted(const std::string& key) {
    constexpr std::size_t kShown = 64;
    std::string shown = key.size() > kShown ? key.substr(0, kShown) : key;
    // The cut above counts bytes and can split a UTF-8 character; the replace handler turns the
    // broken tail into a replacement character where the default handler would throw.
    std::string quoted = Json(shown).dump(-1, ' ', false, Json::error_handler_t::replace);
    // The last character is the closing quote, so the dots land inside it: a plain key of 70
    // letters shows its first 64, then the dots, then the quote.
    if (key.size() > kShown) quoted.insert(quoted.size() - 1, "...");
    return quoted;
}

}  // namespace

Result<RemoteValues> ParseRemoteValues(std::string_view text) {
    if (text.size() > kRemoteValuesMaxBytes)
        return Fail("larger than " + std::to_string(kRemoteValuesMaxBytes) + " bytes");
    Json root;
    JsonError error;
    JsonLimits limits;
    limits.maxDepth = kRemoteValuesMaxDepth;
    if (!ParseJson(text, root, error, limits)) {
        if (error.tooDeep) return Fail("nested more than " + std::to_string(kRemoteValuesMaxDepth) + " deep");
        return Fail("not JSON (at byte " + std::to_string(error.byte) + ")");
    }
    if (!root.is_object()) return Fail(std::string("not a JSON object"));

    RemoteValues out;
    for (auto& [key, value] : root.items()) {
        if (value.is_string()) {
            out.values[key] = value.get<std::string>();
        } else if (value.is_boolean()) {
            out.values[key] = value.get<bool>() ? "true" : "false";
        } else if (value.is_number_integer()) {
            // Unsigned numbers come this way too, since is_number_integer is true for both kinds.
            out.values[key] = value.dump();
        } else if (value.is_number_float() && std::isfinite(value.get<double>())) {
            // A whole-valued float keeps its point, so 3.0 becomes "3.0" and not "3". Infinity and
            // NaN have no JSON form and would dump as "null", so they fall through to the ignored
            // keys.
            out.values[key] = value.dump();
        } else {
            out.ignored.push_back(key);
        }
    }
    return out;
}

std::map<std::string, std::string> ReadRemoteValuesFile(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    DataFileText read = ReadDataFile(file, kRemoteValuesMaxBytes);
    switch (read.state) {
        case DataFileText::State::Missing:
            return {};
        case DataFileText::State::TooLarge:
            Log::Error(name + ": larger than " + std::to_string(kRemoteValuesMaxBytes) + " bytes; no remote values");
            return {};
        case DataFileText::State::Unreadable:
            Log::Error(name + ": cannot be read; no remote values");
            return {};
        case DataFileText::State::Read:
            break;
    }
    Result<RemoteValues> parsed = ParseRemoteValues(read.text);
    if (!parsed) {
        Log::Error(name + ": " + parsed.error() + "; no remote values");
        return {};
    }
    if (!parsed->ignored.empty()) {
        constexpr std::size_t kNamed = 10;
        std::string keys;
        // Caps the line's length: with 12 ignored keys it names ten and ends in dots, while the
        // count still says 12.
        for (std::size_t i = 0; i < parsed->ignored.size() && i < kNamed; ++i)
            keys += (i ? ", " : "") + Quoted(parsed->ignored[i]);
        if (parsed->ignored.size() > kNamed) keys += ", ...";
        Log::Error(name + ": " + std::to_string(parsed->ignored.size()) +
                   " value(s) ignored, neither text, number nor boolean: " + keys);
    }
    return std::move(parsed->values);
}

}  // namespace engine::sdk
