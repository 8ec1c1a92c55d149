// libFuzzer target for the save record as the store hands it over; scripts/fuzz-save builds
// and runs it. Besides crashes and sanitizer reports it checks that start-up always ends with
// a record, and that a loaded record writes back to a text that loads to the same record.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/save/ZorvSave.h"

namespace {

[[noreturn]] void Broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "save fuzz: %s\n%s\n", what, detail.c_str());
    std::abort();
}

struct Setup {
    Setup() {
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
        engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Prefs::DeleteAll();
    engine::Prefs::SetString("zorvConfig", text);

    ZorvSave::LoadZorvConfig();
    const ZorvConfig& loaded = ZorvSave::ZorvConfig();
    if (!loaded.GameData || !loaded.SkinData || !loaded.BoxData || !loaded.WheelData || !loaded.DailyRewardData ||
        !loaded.LevelData || !loaded.EventData || !loaded.SpecialEventData || !loaded.ZoneData || !loaded.BoosterData)
        Broken("a loaded record lacks a sub-record after InitData", text);
    const std::string first = ZorvSave::Serialize(loaded);
    ZorvSave::SaveZorvConfig();
    if (engine::Prefs::GetString("zorvConfig") != first) Broken("the saved text is not the record's text", first);

    ZorvSave::LoadZorvConfig();
    const std::string second = ZorvSave::Serialize(ZorvSave::ZorvConfig());
    if (second != first) Broken("a written record loads to another record", first + "\n" + second);

    // start-up on whatever was stored ends with a record in the store
    engine::Prefs::SetString("zorvConfig", text);
    ZorvSave::Init();
    if (engine::Prefs::GetString("zorvConfig").empty()) Broken("start-up left no record", text);
    return 0;
}
