#include "engine/core/JsonText.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;
using Members = std::vector<std::pair<std::string, Json>>;

// Objects up to this many members find a repeated key by walking them; larger ones keep a hash.
constexpr std::size_t kLinearKeySearch = 16;

// "[json.exception.parse_error.101] parse error at line 1, column 2: ..." without the tag.
std::string WithoutTag(std::string what) {
    if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
        what.erase(0, close + 2);
    return what;
}

// The byte at which `text` first opens an array or object deeper than `maxDepth`, skipping
// strings and (when allowed) comments. Only asked once a text was refused for its depth.
std::size_t DeepestOpening(std::string_view text, int maxDepth, bool comments) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (comments && ch == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (comments && ch == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const std::size_t end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (ch == '[' || ch == '{') {
            if (++depth > maxDepth) return i;
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return text.size();
}

// Builds the tree from the reader's events. Each open array or object is a frame whose
// elements are collected in plain vectors and handed to the tree once, at their final size.
class TreeBuilder {
public:
    explicit TreeBuilder(int maxDepth) : _maxDepth(maxDepth) {}

    bool null() { return Value(Json(nullptr)); }
    bool boolean(bool value) { return Value(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Value(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Value(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Value(Json(value)); }
    bool string(Json::string_t& value) { return Value(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return Value(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }

    bool key(Json::string_t& name) {
        Frame& frame = _frames.back();
        // A repeated key keeps its first place and takes the last value.
        frame.pending = Find(frame, name);
        if (frame.pending == frame.members.size()) frame.members.emplace_back(std::move(name), Json());
        return true;
    }

    bool end_object() {
        Frame frame = std::move(_frames.back());
        _frames.pop_back();
        Json object(Json::value_t::object);
        auto& store = static_cast<Json::object_t::Container&>(*object.get_ptr<Json::object_t*>());
        store.reserve(frame.members.size());
        for (auto& [name, value] : frame.members) store.emplace_back(std::move(name), std::move(value));
        return Value(std::move(object));
    }

    bool end_array() {
        Frame frame = std::move(_frames.back());
        _frames.pop_back();
        Json array(Json::value_t::array);
        *array.get_ptr<Json::array_t*>() = std::move(frame.items);
        return Value(std::move(array));
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        _errorByte = position;
        _error = WithoutTag(ex.what());
        return false;
    }

    bool TooDeep() const { return _tooDeep; }
    const std::string& Error() const { return _error; }
    std::size_t ErrorByte() const { return _errorByte; }
    Json TakeRoot() { return std::move(_root); }

private:
    struct Frame {
        bool object = false;
        std::vector<Json> items;
        Members members;
        std::size_t pending = 0;                             // the member the next value belongs to
        std::unordered_map<std::string, std::size_t> index;  // filled once the object is large
    };

    bool Open(bool object) {
        if (static_cast<int>(_frames.size()) >= _maxDepth) {
            _tooDeep = true;
            return false;
        }
        _frames.emplace_back().object = object;
        return true;
    }

    std::size_t Find(Frame& frame, const std::string& name) {
        const std::size_t count = frame.members.size();
        if (count <= kLinearKeySearch) {
            for (std::size_t i = 0; i < count; ++i)
                if (frame.members[i].first == name) return i;
            return count;
        }
        if (frame.index.empty())
            for (std::size_t i = 0; i < count; ++i) frame.index.emplace(frame.members[i].first, i);
        const auto [it, added] = frame.index.emplace(name, count);
        return it->second;
    }

    bool Value(Json value) {
        if (_frames.empty()) {
            _root = std::move(value);
            return true;
        }
        Frame& frame = _frames.back();
        if (frame.object)
            frame.members[frame.pending].second = std::move(value);
        else
            frame.items.push_back(std::move(value));
        return true;
    }

    int _maxDepth;
    std::vector<Frame> _frames;
    Json _root;
    bool _tooDeep = false;
    std::string _error;
    std::size_t _errorByte = 0;
};

}  // namespace

bool ParseJson(std::string_view text, Json& out, JsonError& error, const JsonLimits& limits) {
    out = nullptr;
    TreeBuilder builder(limits.maxDepth);
    const bool ok =
        Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json, true, limits.allowComments);
    if (ok) {
        out = builder.TakeRoot();
        return true;
    }
    error = JsonError{};
    if (builder.TooDeep()) {
        error.tooDeep = true;
        error.byte = DeepestOpening(text, limits.maxDepth, limits.allowComments);
        error.message =
            "nested more than " + std::to_string(limits.maxDepth) + " deep at byte " + std::to_string(error.byte);
    } else {
        error.byte = builder.ErrorByte();
        error.message = builder.Error().empty() ? "not JSON" : builder.Error();
    }
    return false;
}

}  // namespace engine
