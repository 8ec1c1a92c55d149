#include "game/save/ZorvRecord.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/save/ZorvConfigText.h"

namespace {

constexpr const char* kRecordKey = "zorvConfig";
constexpr const char* kDamagedKey = "zorvConfig_damaged";

// Copies of stored texts that could not be kept as they were: "zorvConfig_damaged", then
// "zorvConfig_damaged_2", ... A copy is never overwritten, and a text already kept is not
// kept twice (a record that stays unreadable would fill every key at every start).
constexpr int kMaxKeptCopies = 32;

std::string KeptKey(int n) {
    return n == 1 ? std::string(kDamagedKey) : std::string(kDamagedKey) + "_" + std::to_string(n);
}

// The key that now holds `text`, or empty when none could be given to it.
std::string KeepAside(const std::string& text) {
    for (int n = 1; n <= kMaxKeptCopies; ++n) {
        const std::string key = KeptKey(n);
        if (engine::Prefs::HasKey(key)) {
            if (engine::Prefs::GetString(key) == text) return key;
            continue;
        }
        engine::Prefs::SetString(key, text);
        return engine::Prefs::HasKey(key) ? key : std::string();
    }
    return {};
}

std::string KeptWhere(const std::string& key) {
    if (!key.empty()) return "kept it under \"" + key + "\"";
    return "could NOT keep a copy (" + std::to_string(kMaxKeptCopies) + " copies under \"" + kDamagedKey +
           "...\" are kept already, or the store refused the write)";
}

// Keeps what the store holds before the first save after this load can overwrite it: an
// unreadable text in full, and the original of a record some of whose members were reset or
// cut, so the player's progress can still be recovered by hand.
ZorvConfig ParseStored(const std::string& text) {
    ZorvConfigText::Reading reading = ZorvConfigText::Read(text);
    switch (reading.outcome) {
        case ZorvConfigText::Outcome::Read:
            break;
        case ZorvConfigText::Outcome::Altered:
            engine::Log::Error("ZorvSave: the stored record was read with the changes above; " +
                               KeptWhere(KeepAside(text)) + " as it was stored");
            break;
        case ZorvConfigText::Outcome::Unreadable:
            engine::Log::Error("ZorvSave: the stored record " + reading.why + "; " + KeptWhere(KeepAside(text)) +
                               " and started a fresh record");
            break;
    }
    return std::move(reading.config);
}

::ZorvConfig& Record() {
    static ::ZorvConfig record;
    return record;
}

}  // namespace

::ZorvConfig& ZorvRecord::ZorvConfig() {
    return Record();
}

std::string ZorvRecord::Serialize(const ::ZorvConfig& config) {
    std::string text;
    ZorvConfigText::Write(text, config);
    return text;
}

void ZorvRecord::LoadZorvConfig() {
    const std::string text = engine::Prefs::GetString(kRecordKey);
    Record() = text.empty() ? ::ZorvConfig{} : ParseStored(text);
    InitData();
}

void ZorvRecord::InitData() {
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

void ZorvRecord::SaveZorvConfig() {
    // One buffer for the whole run: after the first save, saving allocates nothing.
    static std::string text;
    text.clear();
    ZorvConfigText::Write(text, Record());
    engine::Prefs::SetString(kRecordKey, text);
}
