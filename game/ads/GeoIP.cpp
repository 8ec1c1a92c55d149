#include "game/ads/GeoIP.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

namespace {
// A reply describes one address: a flat object. Anything nested deeper is not a reply.
constexpr int kMaxDepth = 8;
// Far more than any reply about one address; a longer text is not read at all.
constexpr std::size_t kMaxReply = 64 * 1024;

bool Fail(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
    return false;
}

bool ReadText(const nlohmann::ordered_json& object, const char* key, std::string& out, std::string* error) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) return Fail(error, std::string("\"") + key + "\" is not a text");
    out = it->get<std::string>();
    return true;
}
}  // namespace

std::optional<GeoIP> GeoIP::Parse(std::string_view text, std::string* error) {
    if (text.size() > kMaxReply) {
        Fail(error, "the reply is too long (" + std::to_string(text.size()) + " bytes)");
        return std::nullopt;
    }
    nlohmann::ordered_json json;
    engine::JsonError jsonError;
    if (!engine::ParseJson(text, json, jsonError, engine::JsonLimits{kMaxDepth})) {
        Fail(error, jsonError.message);
        return std::nullopt;
    }
    if (!json.is_object()) {
        Fail(error, "the reply is not a JSON object");
        return std::nullopt;
    }
    GeoIP geo;
    if (!ReadText(json, "country", geo.country, error) || !ReadText(json, "countryCode", geo.countryCode, error)) {
        return std::nullopt;
    }
    return geo;
}
