#include "game/save/ZorvSave.h"

#include "game/save/BoosterModels.h"
#include "game/save/BoxModels.h"
#include "game/save/GameModels.h"
#include "game/save/SkinModels.h"
#include "game/save/WheelModels.h"
#include "game/save/ZoneModels.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/save/SoundSwitches.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kRecordKey = "zorvConfig";
constexpr const char* kDamagedKey = "zorvConfig_damaged";
constexpr const char* kCameraDistanceKey = "setting_camera_distance";
constexpr const char* kTutorialCollectItemKey = "tutorial_collect_item";
constexpr const char* kFirstPlayKey = "first_play_mission";
constexpr const char* kFirstTutorialKey = "first_tutorial";
constexpr const char* kHandTutorialPrefix = "hand_tutorial_";

}  // namespace

// ---- Stored form ----
// Written straight into text rather than through a JSON tree: the record is saved after every
// change, and building a tree first costs several times the database write itself. The text is
// what the JSON library would write for the same members in declared order (the tests hold the
// two side by side).

namespace {

void Put(std::string& out, int value);
void Put(std::string& out, bool value);
void Put(std::string& out, const std::optional<std::string>& text);
template <typename T>
void Put(std::string& out, const std::vector<T>& rows);
template <typename T>
void Put(std::string& out, const std::optional<T>& record);

// Appends one JSON object; fields are added by chained calls, the closing brace when the
// writer goes out of scope at the end of the statement.
class ObjectWriter {
public:
    explicit ObjectWriter(std::string& out) : _out(out) { _out += '{'; }
    ~ObjectWriter() { _out += '}'; }
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;

    template <typename T>
    ObjectWriter& operator()(std::string_view name, const T& value) {
        if (!_first) _out += ',';
        _first = false;
        _out += '"';
        _out += name;
        _out += "\":";
        Put(_out, value);
        return *this;
    }

private:
    std::string& _out;
    bool _first = true;
};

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

template <typename T>
void Put(std::string& out, const std::vector<T>& rows) {
    out += '[';
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i != 0) out += ',';
        Put(out, rows[i]);
    }
    out += ']';
}

template <typename T>
void Put(std::string& out, const std::optional<T>& record) {
    if (record)
        Put(out, *record);
    else
        out += "null";
}

}  // namespace

// The record types live in the global namespace, where the calls above find these overloads.

static void Put(std::string& out, const MapOwner& v) {
    ObjectWriter{out}("Id", v.Id)("Win", v.Win)("Lose", v.Lose);
}

static void Put(std::string& out, const SkinOwner& v) {
    ObjectWriter{out}("Id", v.Id)("NumberWatchAds", v.NumberWatchAds)("IsClaim", v.IsClaim);
}

static void Put(std::string& out, const BoxOwner& v) {
    ObjectWriter{out}("Id", v.Id)("NumberWatchAds", v.NumberWatchAds)("IsClaim", v.IsClaim);
}

static void Put(std::string& out, const DailyRewardOwner& v) {
    ObjectWriter{out}("Day", v.Day)("IsClaim", v.IsClaim);
}

static void Put(std::string& out, const LevelOwner& v) {
    ObjectWriter{out}("MapId", v.MapId)("PlayId", v.PlayId);
}

static void Put(std::string& out, const EventOwner& v) {
    ObjectWriter{out}("Id", v.Id)("NumberPlay", v.NumberPlay)("NumberWatchAds", v.NumberWatchAds)("IsClaim", v.IsClaim);
}

static void Put(std::string& out, const SpecialEventOwner& v) {
    ObjectWriter{out}("Id", v.Id)("NumberWatchAds", v.NumberWatchAds)("IsClaim", v.IsClaim);
}

static void Put(std::string& out, const ZoneOwner& v) {
    ObjectWriter{out}("ZoneId", v.ZoneId)("LevelId", v.LevelId);
}

static void Put(std::string& out, const ZoneWatchAds& v) {
    ObjectWriter{out}("ZoneId", v.ZoneId)("NumberWatchAds", v.NumberWatchAds);
}

static void Put(std::string& out, const GameData& v) {
    ObjectWriter{out}("Gold", v.Gold)("Diamond", v.Diamond)("PlayerName", v.PlayerName)("CountryCode", v.CountryCode)(
        "MapOwners", v.MapOwners);
}

static void Put(std::string& out, const SkinData& v) {
    ObjectWriter{out}("EquipId", v.EquipId)("Owners", v.Owners);
}

static void Put(std::string& out, const BoxData& v) {
    ObjectWriter{out}("EquipId", v.EquipId)("Owners", v.Owners);
}

static void Put(std::string& out, const WheelData& v) {
    ObjectWriter{out}("IsCanSpin", v.IsCanSpin)("NumberWheel", v.NumberWheel)("WheelRewardOwners", v.WheelRewardOwners);
}

static void Put(std::string& out, const DailyRewardData& v) {
    ObjectWriter{out}("DayIndex", v.DayIndex)("Owners", v.Owners);
}

static void Put(std::string& out, const LevelData& v) {
    ObjectWriter{out}("Owners", v.Owners);
}

static void Put(std::string& out, const EventData& v) {
    ObjectWriter{out}("Owners", v.Owners);
}

static void Put(std::string& out, const SpecialEventData& v) {
    ObjectWriter{out}("NumberWatchAds", v.NumberWatchAds)("Owners", v.Owners);
}

static void Put(std::string& out, const ZoneData& v) {
    ObjectWriter{out}("CurrentZoneId", v.CurrentZoneId)("Owners", v.Owners)("UnlockList", v.UnlockList)("WatchAdsList",
                                                                                                        v.WatchAdsList);
}

static void Put(std::string& out, const BoosterData& v) {
    ObjectWriter{out}("NumberMagnet", v.NumberMagnet)("NumberSpeed", v.NumberSpeed);
}

static void Put(std::string& out, const ZorvConfig& c) {
    ObjectWriter{out}("GameData", c.GameData)("SkinData", c.SkinData)("BoxData", c.BoxData)("WheelData", c.WheelData)(
        "DailyRewardData", c.DailyRewardData)("LevelData", c.LevelData)("EventData", c.EventData)(
        "SpecialEventData", c.SpecialEventData)("ZoneData", c.ZoneData)("BoosterData", c.BoosterData)(
        "IsRemoveAds", c.IsRemoveAds)("IsFirst", c.IsFirst)("IsSecond", c.IsSecond);
}

namespace {

// ---- Reading: members by name; absent ones keep their default, unknown ones are skipped. ----
// A member of the wrong type keeps its default too and is reported by its path, so one bad
// value costs that value only, never the player's whole progress.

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

void WrongType(const std::string& path, std::string_view expected, const Json& found) {
    engine::Log::Error("ZorvSave: member " + path + " of the stored record is " + KindOf(found) + ", not " +
                       std::string(expected) + "; it keeps its default");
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

// The value of member `name` of `obj`, or null when it is absent.
const Json* Find(const Json& obj, const char* name) {
    const auto it = obj.find(name);
    return it == obj.end() ? nullptr : &*it;
}

void ReadValue(const Json& value, const std::string& path, int& out) {
    if (auto n = AsInt(value))
        out = *n;
    else
        WrongType(path, "a 32-bit integer", value);
}

void ReadValue(const Json& value, const std::string& path, bool& out) {
    if (value.is_boolean())
        out = value.get<bool>();
    else
        WrongType(path, "a boolean", value);
}

void ReadValue(const Json& value, const std::string& path, std::optional<std::string>& out) {
    if (value.is_null())
        out.reset();
    else if (value.is_string())
        out = value.get<std::string>();
    else
        WrongType(path, "a string or null", value);
}

template <typename T>
void Read(const Json& obj, const std::string& at, const char* name, T& out) {
    if (const Json* value = Find(obj, name)) ReadValue(*value, Member(at, name), out);
}

void ReadRow(const Json& o, const std::string& at, MapOwner& v) {
    Read(o, at, "Id", v.Id);
    Read(o, at, "Win", v.Win);
    Read(o, at, "Lose", v.Lose);
}

void ReadRow(const Json& o, const std::string& at, SkinOwner& v) {
    Read(o, at, "Id", v.Id);
    Read(o, at, "NumberWatchAds", v.NumberWatchAds);
    Read(o, at, "IsClaim", v.IsClaim);
}

void ReadRow(const Json& o, const std::string& at, BoxOwner& v) {
    Read(o, at, "Id", v.Id);
    Read(o, at, "NumberWatchAds", v.NumberWatchAds);
    Read(o, at, "IsClaim", v.IsClaim);
}

void ReadRow(const Json& o, const std::string& at, DailyRewardOwner& v) {
    Read(o, at, "Day", v.Day);
    Read(o, at, "IsClaim", v.IsClaim);
}

void ReadRow(const Json& o, const std::string& at, LevelOwner& v) {
    Read(o, at, "MapId", v.MapId);
    Read(o, at, "PlayId", v.PlayId);
}

void ReadRow(const Json& o, const std::string& at, EventOwner& v) {
    Read(o, at, "Id", v.Id);
    Read(o, at, "NumberPlay", v.NumberPlay);
    Read(o, at, "NumberWatchAds", v.NumberWatchAds);
    Read(o, at, "IsClaim", v.IsClaim);
}

void ReadRow(const Json& o, const std::string& at, SpecialEventOwner& v) {
    Read(o, at, "Id", v.Id);
    Read(o, at, "NumberWatchAds", v.NumberWatchAds);
    Read(o, at, "IsClaim", v.IsClaim);
}

void ReadRow(const Json& o, const std::string& at, ZoneOwner& v) {
    Read(o, at, "ZoneId", v.ZoneId);
    Read(o, at, "LevelId", v.LevelId);
}

void ReadRow(const Json& o, const std::string& at, ZoneWatchAds& v) {
    Read(o, at, "ZoneId", v.ZoneId);
    Read(o, at, "NumberWatchAds", v.NumberWatchAds);
}

// A list entry of the wrong kind is left out (and reported) rather than read as a row of
// zeros, which could stand for an id the player never had.
void ReadElement(const Json& value, const std::string& path, std::vector<int>& out) {
    if (auto n = AsInt(value))
        out.push_back(*n);
    else
        WrongType(path, "a 32-bit integer", value);
}

template <typename Row>
void ReadElement(const Json& value, const std::string& path, std::vector<Row>& out) {
    if (!value.is_object()) {
        WrongType(path, "an object", value);
        return;
    }
    Row row;
    ReadRow(value, path, row);
    out.push_back(row);
}

// A null list reads as an empty one, like an absent list: the lists are never null in memory.
template <typename Row>
void ReadList(const Json& obj, const std::string& at, const char* name, std::vector<Row>& out) {
    const Json* value = Find(obj, name);
    if (value == nullptr || value->is_null()) return;
    const std::string path = Member(at, name);
    if (!value->is_array()) {
        WrongType(path, "an array", *value);
        return;
    }
    out.reserve(value->size());
    for (std::size_t i = 0; i < value->size(); ++i) ReadElement((*value)[i], path + "[" + std::to_string(i) + "]", out);
}

template <typename T, typename ReadFields>
void ReadSubRecord(const Json& root, const char* name, std::optional<T>& out, ReadFields readFields) {
    const Json* value = Find(root, name);
    if (value == nullptr || value->is_null()) return;
    if (!value->is_object()) {
        WrongType(name, "an object", *value);
        return;
    }
    readFields(*value, std::string(name), out.emplace());
}

ZorvConfig FromJson(const Json& root) {
    ZorvConfig c;
    ReadSubRecord(root, "GameData", c.GameData, [](const Json& o, const std::string& at, GameData& v) {
        Read(o, at, "Gold", v.Gold);
        Read(o, at, "Diamond", v.Diamond);
        Read(o, at, "PlayerName", v.PlayerName);
        Read(o, at, "CountryCode", v.CountryCode);
        ReadList(o, at, "MapOwners", v.MapOwners);
    });
    ReadSubRecord(root, "SkinData", c.SkinData, [](const Json& o, const std::string& at, SkinData& v) {
        Read(o, at, "EquipId", v.EquipId);
        ReadList(o, at, "Owners", v.Owners);
    });
    ReadSubRecord(root, "BoxData", c.BoxData, [](const Json& o, const std::string& at, BoxData& v) {
        Read(o, at, "EquipId", v.EquipId);
        ReadList(o, at, "Owners", v.Owners);
    });
    ReadSubRecord(root, "WheelData", c.WheelData, [](const Json& o, const std::string& at, WheelData& v) {
        Read(o, at, "IsCanSpin", v.IsCanSpin);
        Read(o, at, "NumberWheel", v.NumberWheel);
        ReadList(o, at, "WheelRewardOwners", v.WheelRewardOwners);
    });
    ReadSubRecord(root, "DailyRewardData", c.DailyRewardData,
                  [](const Json& o, const std::string& at, DailyRewardData& v) {
                      Read(o, at, "DayIndex", v.DayIndex);
                      ReadList(o, at, "Owners", v.Owners);
                  });
    ReadSubRecord(root, "LevelData", c.LevelData,
                  [](const Json& o, const std::string& at, LevelData& v) { ReadList(o, at, "Owners", v.Owners); });
    ReadSubRecord(root, "EventData", c.EventData,
                  [](const Json& o, const std::string& at, EventData& v) { ReadList(o, at, "Owners", v.Owners); });
    ReadSubRecord(root, "SpecialEventData", c.SpecialEventData,
                  [](const Json& o, const std::string& at, SpecialEventData& v) {
                      Read(o, at, "NumberWatchAds", v.NumberWatchAds);
                      ReadList(o, at, "Owners", v.Owners);
                  });
    ReadSubRecord(root, "ZoneData", c.ZoneData, [](const Json& o, const std::string& at, ZoneData& v) {
        Read(o, at, "CurrentZoneId", v.CurrentZoneId);
        ReadList(o, at, "Owners", v.Owners);
        ReadList(o, at, "UnlockList", v.UnlockList);
        ReadList(o, at, "WatchAdsList", v.WatchAdsList);
    });
    ReadSubRecord(root, "BoosterData", c.BoosterData, [](const Json& o, const std::string& at, BoosterData& v) {
        Read(o, at, "NumberMagnet", v.NumberMagnet);
        Read(o, at, "NumberSpeed", v.NumberSpeed);
    });
    Read(root, "", "IsRemoveAds", c.IsRemoveAds);
    Read(root, "", "IsFirst", c.IsFirst);
    Read(root, "", "IsSecond", c.IsSecond);
    return c;
}

// Keeps the unreadable text under its own key before the fresh record's first save
// overwrites "zorvConfig", so the player's progress can still be recovered by hand.
ZorvConfig KeepDamaged(const std::string& text, std::string_view why) {
    engine::Prefs::SetString(kDamagedKey, text);
    engine::Log::Error("ZorvSave: the stored record " + std::string(why) + "; kept it under \"" + kDamagedKey +
                       "\" and started a fresh record");
    return ZorvConfig{};
}

ZorvConfig ParseStored(const std::string& text) {
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) return KeepDamaged(text, "is not JSON");
    if (!root.is_object()) return KeepDamaged(text, "is " + KindOf(root) + ", not a JSON object");
    return FromJson(root);
}

::ZorvConfig& Record() {
    static ::ZorvConfig record;
    return record;
}

bool IsFlag(const std::string& key, int expected = 1) {
    return engine::Prefs::GetInt(key) == expected;
}

}  // namespace

::ZorvConfig& ZorvSave::ZorvConfig() {
    return Record();
}

std::string ZorvSave::Serialize(const ::ZorvConfig& config) {
    std::string text;
    Put(text, config);
    return text;
}

void ZorvSave::LoadZorvConfig() {
    const std::string text = engine::Prefs::GetString(kRecordKey);
    Record() = text.empty() ? ::ZorvConfig{} : ParseStored(text);
    InitData();
}

void ZorvSave::InitData() {
    ::ZorvConfig& c = Record();
    if (!c.GameData) c.GameData.emplace();
    if (!c.DailyRewardData) c.DailyRewardData.emplace();
    if (!c.SkinData) c.SkinData.emplace();
    if (!c.BoxData) c.BoxData.emplace();
    if (!c.WheelData) c.WheelData.emplace();
    if (!c.LevelData) c.LevelData.emplace();
    if (!c.EventData) c.EventData.emplace();
    if (!c.SpecialEventData) c.SpecialEventData.emplace();
    if (!c.ZoneData) c.ZoneData.emplace();
    if (!c.BoosterData) c.BoosterData.emplace();
}

void ZorvSave::SaveZorvConfig() {
    // One buffer for the whole run: after the first save, saving allocates nothing.
    static std::string text;
    text.clear();
    Put(text, Record());
    engine::Prefs::SetString(kRecordKey, text);
}

void ZorvSave::Init() {
    LoadZorvConfig();
    ::ZorvConfig& c = Record();
    if (!c.IsFirst) {
        SoundSwitches::MusicOn();
        SoundSwitches::SoundOn();
        SkinModels::Buy(0);
        BoxModels::Buy(0);
        ZoneModels::UnlockZone(0);
        ZoneModels::SetCurrentZoneId(0);
        BoosterModels::UpdateBoosterSpeed(1);
        BoosterModels::UpdateBoosterMagnet(1);
        WheelModels::CanSpin(true);
        SetFirst();
    }
    // Also reached by records written before map 4 was granted: they gain it once.
    if (!c.IsSecond) {
        GameModels::UnlockMap(4);
        SetSecond();
    }
}

void ZorvSave::InitTest() {
    LoadZorvConfig();
    ::ZorvConfig& c = Record();
    if (c.IsFirst) return;
    SoundSwitches::MusicOn();
    SoundSwitches::SoundOn();
    for (int id = 0; id <= 20; ++id) SkinModels::Buy(id);
    for (int id = 0; id <= 5; ++id) BoxModels::Buy(id);
    ZoneModels::UnlockZone(0);
    ZoneModels::UnlockZone(1);
    WheelModels::CanSpin(true);
    SetFirst();
}

void ZorvSave::RemoveAds() {
    Record().IsRemoveAds = true;
    SaveZorvConfig();
}

void ZorvSave::SetFirst() {
    Record().IsFirst = true;
    SaveZorvConfig();
}

void ZorvSave::SetSecond() {
    Record().IsSecond = true;
    SaveZorvConfig();
}

void ZorvSave::SetCameraDistanceIndex(int index) {
    engine::Prefs::SetInt(kCameraDistanceKey, index);
}

int ZorvSave::GetSettingCameraDistanceIndex() {
    return engine::Prefs::GetInt(kCameraDistanceKey);
}

void ZorvSave::SetTutorialCollectItem() {
    engine::Prefs::SetInt(kTutorialCollectItemKey, 1);
}

bool ZorvSave::IsTutorialCollectItem() {
    return IsFlag(kTutorialCollectItemKey);
}

void ZorvSave::SetFirstPlay() {
    const int count = engine::Prefs::GetInt(kFirstPlayKey);
    // Counting stops at the top rather than wrapping round to a negative count.
    engine::Prefs::SetInt(kFirstPlayKey, count == std::numeric_limits<int>::max() ? count : count + 1);
}

bool ZorvSave::IsFirstPlay() {
    return IsFlag(kFirstPlayKey, 2);
}

void ZorvSave::SetFirstTutorial() {
    engine::Prefs::SetInt(kFirstTutorialKey, 1);
}

bool ZorvSave::IsFirstTutorial() {
    return IsFlag(kFirstTutorialKey);
}

void ZorvSave::SetHandTutorial(int id) {
    engine::Prefs::SetInt(kHandTutorialPrefix + std::to_string(id), 1);
}

bool ZorvSave::IsHandTutorial(int id) {
    return IsFlag(kHandTutorialPrefix + std::to_string(id));
}
