#include "game/save/ZorvConfigText.h"

#include <algorithm>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace {

using Json = nlohmann::ordered_json;

}  // namespace

// ---- The members of each record, in stored order ----
// `R` is the record or the const record, so the writer and the reader share each list.

#define ZORV_MEMBERS(Type)                              \
    template <typename R, typename Visit>               \
    requires std::same_as<std::remove_const_t<R>, Type> \
    static void Members(R& v, Visit&& m)

ZORV_MEMBERS(MapOwner) {
    m("Id", v.Id);
    m("Win", v.Win);
    m("Lose", v.Lose);
}
ZORV_MEMBERS(GameData) {
    m("Gold", v.Gold);
    m("Diamond", v.Diamond);
    m("PlayerName", v.PlayerName);
    m("CountryCode", v.CountryCode);
    m("MapOwners", v.MapOwners);
}
ZORV_MEMBERS(SkinOwner) {
    m("Id", v.Id);
    m("NumberWatchAds", v.NumberWatchAds);
    m("IsClaim", v.IsClaim);
}
ZORV_MEMBERS(SkinData) {
    m("EquipId", v.EquipId);
    m("Owners", v.Owners);
}
ZORV_MEMBERS(BoxOwner) {
    m("Id", v.Id);
    m("NumberWatchAds", v.NumberWatchAds);
    m("IsClaim", v.IsClaim);
}
ZORV_MEMBERS(BoxData) {
    m("EquipId", v.EquipId);
    m("Owners", v.Owners);
}
ZORV_MEMBERS(WheelData) {
    m("IsCanSpin", v.IsCanSpin);
    m("NumberWheel", v.NumberWheel);
    m("WheelRewardOwners", v.WheelRewardOwners);
}
ZORV_MEMBERS(DailyRewardOwner) {
    m("Day", v.Day);
    m("IsClaim", v.IsClaim);
}
ZORV_MEMBERS(DailyRewardData) {
    m("DayIndex", v.DayIndex);
    m("Owners", v.Owners);
}
ZORV_MEMBERS(LevelOwner) {
    m("MapId", v.MapId);
    m("PlayId", v.PlayId);
}
ZORV_MEMBERS(LevelData) {
    m("Owners", v.Owners);
}
ZORV_MEMBERS(EventOwner) {
    m("Id", v.Id);
    m("NumberPlay", v.NumberPlay);
    m("NumberWatchAds", v.NumberWatchAds);
    m("IsClaim", v.IsClaim);
}
ZORV_MEMBERS(EventData) {
    m("Owners", v.Owners);
}
ZORV_MEMBERS(SpecialEventOwner) {
    m("Id", v.Id);
    m("NumberWatchAds", v.NumberWatchAds);
    m("IsClaim", v.IsClaim);
}
ZORV_MEMBERS(SpecialEventData) {
    m("NumberWatchAds", v.NumberWatchAds);
    m("Owners", v.Owners);
}
ZORV_MEMBERS(ZoneOwner) {
    m("ZoneId", v.ZoneId);
    m("LevelId", v.LevelId);
}
ZORV_MEMBERS(ZoneWatchAds) {
    m("ZoneId", v.ZoneId);
    m("NumberWatchAds", v.NumberWatchAds);
}
ZORV_MEMBERS(ZoneData) {
    m("CurrentZoneId", v.CurrentZoneId);
    m("Owners", v.Owners);
    m("UnlockList", v.UnlockList);
    m("WatchAdsList", v.WatchAdsList);
}
ZORV_MEMBERS(BoosterData) {
    m("NumberMagnet", v.NumberMagnet);
    m("NumberSpeed", v.NumberSpeed);
}
ZORV_MEMBERS(ZorvConfig) {
    m("GameData", v.GameData);
    m("SkinData", v.SkinData);
    m("BoxData", v.BoxData);
    m("WheelData", v.WheelData);
    m("DailyRewardData", v.DailyRewardData);
    m("LevelData", v.LevelData);
    m("EventData", v.EventData);
    m("SpecialEventData", v.SpecialEventData);
    m("ZoneData", v.ZoneData);
    m("BoosterData", v.BoosterData);
    m("IsRemoveAds", v.IsRemoveAds);
    m("IsFirst", v.IsFirst);
    m("IsSecond", v.IsSecond);
}

#undef ZORV_MEMBERS

namespace {

template <typename T>
concept Record = requires(const T& record) {
    Members(record, [](const char*, const auto&) {});
};

// ---- Writing ----
// Straight into text rather than through a JSON tree: the record is saved after every change,
// and building a tree first costs several times the database write itself. The text is what
// the JSON library would write for the same members in declared order (the tests hold the two
// side by side).

void Put(std::string& out, int value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void Put(std::string& out, bool value) {
    out += value ? "true" : "false";
}

// Plain printable ASCII is copied as it is; anything that needs escaping (quotes, control
// characters, non-ASCII, invalid UTF-8 from a broken keyboard) goes through the JSON library,
// which writes invalid UTF-8 as U+FFFD instead of refusing to save.
void Put(std::string& out, const std::optional<std::string>& text) {
    if (!text) {
        out += "null";
        return;
    }
    const bool plain = std::all_of(text->begin(), text->end(),
                                   [](char ch) { return ch >= 0x20 && ch < 0x7f && ch != '"' && ch != '\\'; });
    if (plain) {
        out += '"';
        out += *text;
        out += '"';
    } else {
        out += Json(*text).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

template <Record T>
void Put(std::string& out, const T& record);

template <typename T>
void Put(std::string& out, const std::vector<T>& rows) {
    out += '[';
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i != 0) out += ',';
        Put(out, rows[i]);
    }
    out += ']';
}

template <Record T>
void Put(std::string& out, const std::optional<T>& record) {
    if (record)
        Put(out, *record);
    else
        out += "null";
}

template <Record T>
void Put(std::string& out, const T& record) {
    out += '{';
    bool first = true;
    Members(record, [&](const char* name, const auto& value) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += name;
        out += "\":";
        Put(out, value);
    });
    out += '}';
}

// ---- Reading ----
// One bad value costs that value only, never the player's whole progress.

std::string KindOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_float:
            return "a fractional number";
        default:
            return "a number out of range";
    }
}

std::string Member(const std::string& at, const char* name) {
    return at.empty() ? name : at + "." + name;
}

std::optional<int> AsInt(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(n);
    } else if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
    }
    return std::nullopt;
}

// The start of the last whole UTF-8 character at or before `size`, so a cut never splits one.
std::size_t CharacterBoundary(const std::string& text, std::size_t size) {
    while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) --size;
    return size;
}

class Reader {
public:
    bool Altered() const { return _altered; }

    template <Record T>
    void Fields(const Json& obj, const std::string& at, T& record) {
        Members(record, [&](const char* name, auto& member) {
            const auto it = obj.find(name);
            if (it != obj.end()) Value(*it, Member(at, name), member);
        });
    }

private:
    void WrongType(const std::string& path, std::string_view expected, const Json& found) {
        _altered = true;
        engine::Log::Error("ZorvSave: member " + path + " of the stored record is " + KindOf(found) + ", not " +
                           std::string(expected) + "; it keeps its default");
    }

    void Cut(const std::string& path, const std::string& what) {
        _altered = true;
        engine::Log::Error("ZorvSave: member " + path + " of the stored record " + what);
    }

    void Value(const Json& value, const std::string& path, int& out) {
        if (auto n = AsInt(value))
            out = *n;
        else
            WrongType(path, "a 32-bit integer", value);
    }

    void Value(const Json& value, const std::string& path, bool& out) {
        if (value.is_boolean())
            out = value.get<bool>();
        else
            WrongType(path, "a boolean", value);
    }

    void Value(const Json& value, const std::string& path, std::optional<std::string>& out) {
        if (value.is_null()) {
            out.reset();
        } else if (value.is_string()) {
            const auto& text = value.get_ref<const std::string&>();
            if (text.size() <= ZorvConfigText::MaxTextBytes) {
                out = text;
                return;
            }
            out = text.substr(0, CharacterBoundary(text, ZorvConfigText::MaxTextBytes));
            Cut(path,
                "is " + std::to_string(text.size()) + " bytes long; kept its first " + std::to_string(out->size()));
        } else {
            WrongType(path, "a string or null", value);
        }
    }

    // A null list reads as an empty one, like an absent list: the lists are never null in memory.
    template <typename Row>
    void Value(const Json& value, const std::string& path, std::vector<Row>& out) {
        if (value.is_null()) return;
        if (!value.is_array()) {
            WrongType(path, "an array", value);
            return;
        }
        const std::size_t count = std::min(value.size(), ZorvConfigText::MaxListEntries);
        out.reserve(count);
        for (std::size_t i = 0; i < count; ++i) Element(value[i], path + "[" + std::to_string(i) + "]", out);
        if (value.size() > count)
            Cut(path, "has " + std::to_string(value.size()) + " entries; kept the first " + std::to_string(count));
    }

    // A sub-record that is null or absent stays unset; InitData creates it.
    template <Record T>
    void Value(const Json& value, const std::string& path, std::optional<T>& out) {
        if (value.is_null()) return;
        if (!value.is_object()) {
            WrongType(path, "an object", value);
            return;
        }
        Fields(value, path, out.emplace());
    }

    // A list entry of the wrong kind is left out (and reported) rather than read as a row of
    // zeros, which could stand for an id the player never had.
    void Element(const Json& value, const std::string& path, std::vector<int>& out) {
        if (auto n = AsInt(value))
            out.push_back(*n);
        else
            WrongType(path, "a 32-bit integer", value);
    }

    template <Record Row>
    void Element(const Json& value, const std::string& path, std::vector<Row>& out) {
        if (!value.is_object()) {
            WrongType(path, "an object", value);
            return;
        }
        Fields(value, path, out.emplace_back());
    }

    bool _altered = false;
};

}  // namespace

void ZorvConfigText::Write(std::string& out, const ::ZorvConfig& config) {
    Put(out, config);
}

ZorvConfigText::Reading ZorvConfigText::Read(std::string_view text) {
    Reading reading;
    Json root;
    engine::JsonError error;
    if (!engine::ParseJson(text, root, error, engine::JsonLimits{.maxDepth = MaxDepth})) {
        reading.outcome = Outcome::Unreadable;
        reading.why = error.tooDeep ? "is " + error.message : "is not JSON (" + error.message + ")";
        return reading;
    }
    if (!root.is_object()) {
        reading.outcome = Outcome::Unreadable;
        reading.why = "is " + KindOf(root) + ", not a JSON object";
        return reading;
    }
    Reader reader;
    reader.Fields(root, "", reading.config);
    if (reader.Altered()) reading.outcome = Outcome::Altered;
    return reading;
}
