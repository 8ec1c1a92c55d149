// The cost of saving the record (serialise + one committed write) next to the floor set by a
// bare SQLite upsert of the same bytes with the same journal settings.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "engine/store/SettingsStore.h"
#include "game/save/ZorvSave.h"

namespace {

// A player a few weeks in: most skins, several maps and zones, a finished daily run.
ZorvConfig RealisticRecord() {
    ZorvConfig c;
    c.GameData = GameData{128450, 37, std::string("Player 4711"), std::string("DE"), {}};
    // Each part is assigned before its list is filled through the arrow, which needs a value to be
    // there. The last map gets {7, 31, 7}.
    for (int id = 0; id < 8; ++id) c.GameData->MapOwners.push_back({id, 10 + id * 3, id});
    c.SkinData = SkinData{13, {}};
    for (int id = 0; id < 17; ++id) c.SkinData->Owners.push_back({id, id % 2, id != 5});
    c.BoxData = BoxData{3, {}};
    for (int id = 0; id < 6; ++id) c.BoxData->Owners.push_back({id, id % 3, id < 4});
    c.WheelData = WheelData{true, 42, {0, 1, 2}};
    c.DailyRewardData = DailyRewardData{7, {}};
    for (int day = 1; day <= 7; ++day) c.DailyRewardData->Owners.push_back({day, true});
    c.LevelData = LevelData{{}};
    for (int id = 0; id < 8; ++id) c.LevelData->Owners.push_back({id, id * 4});
    c.EventData = EventData{{{0, 12, 3, true}, {1, 4, 1, false}, {2, 0, 0, false}}};
    c.SpecialEventData = SpecialEventData{9, {{16, 3, true}, {17, 6, true}}};
    c.ZoneData = ZoneData{0, {{0, 39}, {1, 3}}, {0, 1}, {{1, 4}}};
    c.BoosterData = BoosterData{3, 2};
    c.IsFirst = c.IsSecond = true;
    return c;
}

// Both benchmarks write the same sequence of texts, each differing from the one before: SQLite
// skips the page write when a value is stored again unchanged, which would flatter either side.
constexpr int kVersions = 1024;
// Iteration 1023 gives 101023 and 1024 wraps to 100000, so neighbours differ even at the wrap, and
// the number keeps six digits, which holds the length of the text steady.
int GoldOf(int iteration) {
    return 100000 + iteration % kVersions;
}

// A fresh folder that lives as long as the benchmark function. Declare it before whatever keeps
// files open in it, because its destructor deletes the tree.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "zorv-bench-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, hence the mutable buffer and the
        // copy into path only afterwards.
        if (mkdtemp(tmpl.data()) == nullptr) std::abort();
        path = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void BM_SaveZorvConfig(benchmark::State& state) {
    TempFolder dir;
    engine::SettingsStore::Install(engine::SettingsStore::Open(dir.path));
    ZorvSave::ZorvConfig() = RealisticRecord();
    int iteration = 0;
    for (auto _ : state) {
        ZorvSave::ZorvConfig().GameData->Gold = GoldOf(iteration++);
        ZorvSave::SaveZorvConfig();
    }
    state.SetLabel(std::to_string(ZorvSave::Serialize(ZorvSave::ZorvConfig()).size()) + " bytes");
    // Takes the store out of use before dir goes out of scope and removes its folder.
    engine::SettingsStore::Install(nullptr);
}
BENCHMARK(BM_SaveZorvConfig);

void BM_BareSqliteUpsert(benchmark::State& state) {
    TempFolder dir;
    std::vector<std::string> texts;
    ZorvConfig record = RealisticRecord();
    // All 1024 texts are serialised ahead of the loop, so the loop times SQLite's work without the
    // serialising.
    for (int i = 0; i < kVersions; ++i) {
        record.GameData->Gold = GoldOf(i);
        texts.push_back(ZorvSave::Serialize(record));
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dir.path / "bare.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr))
        std::abort();
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // In WAL mode NORMAL leaves out the sync at each commit and syncs around checkpoints instead.
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB, type TEXT) WITHOUT ROWID", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO kv(key, value, type) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value, type = excluded.type",
                       -1, &stmt, nullptr);
    int iteration = 0;
    for (auto _ : state) {
        const std::string& bytes = texts[iteration++ % kVersions];
        sqlite3_bind_text(stmt, 1, "zorvConfig", -1, SQLITE_STATIC);
        // SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so the text must stay
        // put until the step is done; texts does not change during the loop.
        sqlite3_bind_blob(stmt, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt, 3, "string", -1, SQLITE_STATIC);
        // No transaction is open, so each step commits by itself. This upsert yields no rows,
        // which makes SQLITE_DONE the one good result.
        if (sqlite3_step(stmt) != SQLITE_DONE) std::abort();
        sqlite3_reset(stmt);
    }
    state.SetLabel(std::to_string(texts[0].size()) + " bytes");
    // Finalize comes first: sqlite3_close refuses with SQLITE_BUSY while a statement is still
    // alive.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteUpsert);

}  // namespace

BENCHMARK_MAIN();
