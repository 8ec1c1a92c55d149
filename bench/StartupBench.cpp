// Start-up on stored records that a hostile user or a broken disk leaves behind: open the
// store, read the record, keep what cannot be kept as it was, grant and save. Each should
// finish well under a second; a realistic record is the baseline.

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/save/ZorvSave.h"

namespace {

namespace fs = std::filesystem;

std::string Repeat(const std::string& piece, int count) {
    std::string out;
    out.reserve(piece.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) out += piece;
    return out;
}

const std::string kTail = R"(,"GameData":{"Gold":5},"IsFirst":true,"IsSecond":true})";

std::string Record(int which) {
    switch (which) {
        case 0:  // a realistic record
            return R"({"GameData":{"Gold":128450,"Diamond":37,"PlayerName":"Player 4711","CountryCode":"DE","MapOwners":[{"Id":4,"Win":13,"Lose":1}]},"SkinData":{"EquipId":13,"Owners":[{"Id":0,"NumberWatchAds":0,"IsClaim":true},{"Id":13,"NumberWatchAds":1,"IsClaim":true}]},"BoxData":{"EquipId":0,"Owners":[{"Id":0,"NumberWatchAds":0,"IsClaim":true}]},"WheelData":{"IsCanSpin":true,"NumberWheel":42,"WheelRewardOwners":[0,1,2]},"DailyRewardData":{"DayIndex":7,"Owners":[]},"LevelData":{"Owners":[{"MapId":4,"PlayId":17}]},"EventData":{"Owners":[]},"SpecialEventData":{"NumberWatchAds":0,"Owners":[]},"ZoneData":{"CurrentZoneId":0,"Owners":[{"ZoneId":0,"LevelId":39}],"UnlockList":[0],"WatchAdsList":[]},"BoosterData":{"NumberMagnet":3,"NumberSpeed":2},"IsRemoveAds":false,"IsFirst":true,"IsSecond":true})";
        case 1:  // arrays 100,000 deep inside a member
            return "{\"X\":" + Repeat("[", 100000) + Repeat("]", 100000) + kTail;
        case 2:  // 20,000 nested objects with a key after each
            return "{\"X\":" + Repeat("{\"k\":", 20000) + "0" + Repeat(",\"after\":1}", 20000) + kTail;
        case 3:  // a 50 MB player name
            return R"({"GameData":{"PlayerName":")" + std::string(50'000'000, 'n') +
                   R"("},"IsFirst":true,"IsSecond":true})";
        case 4:  // a map list of 1,000,000 entries
            return R"({"GameData":{"MapOwners":[)" + Repeat(R"({"Id":1,"Win":2,"Lose":3},)", 999'999) +
                   R"({"Id":1,"Win":2,"Lose":3}]},"IsFirst":true,"IsSecond":true})";
        default:  // a balance out of range
            return R"({"GameData":{"Gold":9223372036854775808},"IsFirst":true,"IsSecond":true})";
    }
}

void BM_StartUpOnStoredRecord(benchmark::State& state) {
    engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
    const fs::path dir = fs::temp_directory_path() / ("zorv-startup-bench-" + std::to_string(::getpid()));
    const std::string text = Record(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir);
        {
            auto store = engine::SettingsStore::Open(dir);
            store->SetString("zorvConfig", text);
        }
        state.ResumeTiming();
        engine::SettingsStore::Install(engine::SettingsStore::Open(dir));
        ZorvSave::Init();
        engine::SettingsStore::Install(nullptr);
    }
    state.counters["record_MB"] = static_cast<double>(text.size()) / 1e6;
    fs::remove_all(dir);
}
BENCHMARK(BM_StartUpOnStoredRecord)->ArgName("record")->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
