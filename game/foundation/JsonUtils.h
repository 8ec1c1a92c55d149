#pragma once

// This header brings in nlohmann/json, which is slow to compile: include it only from the few
// .cpp files that convert records (the save store, the region check), never from a header.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Pellan {

// Records to and from JSON text. A record type T takes part through to_json/from_json on
// nlohmann::ordered_json (found by argument-dependent lookup), which keeps members in the order
// they are written, so stored texts list fields in declared order.
class JsonUtils {
public:
    using Json = nlohmann::ordered_json;

    // Compact JSON text (no whitespace). Invalid UTF-8 in strings is written as U+FFFD rather
    // than failing, so a bad name can never stop the save record from being written.
    template <typename T>
    static std::string ExportDataString(const T& inputDataObj) {
        return Json(inputDataObj).dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    // A new T filled from the JSON text. Text that is not JSON, or JSON of the wrong shape,
    // throws the reader's nlohmann::json::exception: callers decide what to do.
    template <typename T>
    static T ParserDataFromJsonString(std::string_view json) {
        return Json::parse(json).template get<T>();
    }

    // As ParserDataFromJsonString, but nothing instead of an exception.
    template <typename T>
    static std::optional<T> TryParserDataFromJsonString(std::string_view json) {
        Json parsed = Json::parse(json, nullptr, false);
        if (parsed.is_discarded()) return std::nullopt;
        try {
            return parsed.template get<T>();
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }

    // The text resource at `from_file_txt` parsed as in ParserDataFromJsonString; nothing when
    // the resource does not exist. Bad JSON throws as there.
    template <typename T>
    static std::optional<T> ParserDataFromTxtFile(std::string_view from_file_txt) {
        std::optional<std::string> text = ParserContentDataToText(from_file_txt);
        if (!text) return std::nullopt;
        return ParserDataFromJsonString<T>(*text);
    }

    // The text of the text resource at the resource path `txtFile` (see engine::Resources);
    // nothing, with an error line in the log, when there is none.
    static std::optional<std::string> ParserContentDataToText(std::string_view txtFile);
};

}  // namespace Pellan
