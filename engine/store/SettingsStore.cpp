#include "engine/store/SettingsStore.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

#include <sqlite3.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kFileName = "settings.db";

// The type column keeps a value from being read back as something it was not stored as.
constexpr std::string_view kTypeString = "string";
constexpr std::string_view kTypeInt = "int";
constexpr std::string_view kTypeFloat = "float";

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Resets and clears a kept statement when the call that used it is done, whatever the path.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* stmt) : _stmt(stmt) {}
    ~StatementUse() {
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* get() const { return _stmt; }

private:
    sqlite3_stmt* _stmt;
};

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// The outcome of one attempt to open the file: either a working handle, or the code and
// message of the first step that failed.
struct OpenResult {
    DbHandle db;
    int code = SQLITE_OK;
    std::string message;
};

std::string Message(sqlite3* db, int code) {
    if (db != nullptr) return sqlite3_errmsg(db);
    return sqlite3_errstr(code);
}

OpenResult OpenDatabase(const std::string& target) {
    OpenResult result;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(target.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbHandle db(raw);
    auto fail = [&](int code) {
        result.code = code;
        result.message = Message(db.get(), code);
        return std::move(result);
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db.get(), 0);
    sqlite3_busy_timeout(db.get(), 2000);

    // The journal mode and the integrity check are the first reads of the file, so a file that
    // is not a database, or a damaged one, shows here rather than at the first game write.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA quick_check"}) {
        sqlite3_stmt* raw_stmt = nullptr;
        rc = sqlite3_prepare_v2(db.get(), sql, -1, &raw_stmt, nullptr);
        Statement stmt(raw_stmt);
        if (rc != SQLITE_OK) return fail(rc);
        rc = sqlite3_step(stmt.get());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
        if (rc == SQLITE_ROW && std::string_view(sql) == "PRAGMA quick_check") {
            const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
            if (verdict == nullptr || std::string_view(verdict) != "ok") {
                result.code = SQLITE_CORRUPT;
                result.message = verdict != nullptr ? verdict : "integrity check failed";
                return result;
            }
        }
    }
    rc = sqlite3_exec(db.get(),
                      "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value BLOB, type TEXT) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    result.db = std::move(db);
    return result;
}

// A file that was found but is not a usable database. Busy or I/O errors are not in this
// list: moving a good file aside because it was locked for a moment would hide the
// player's progress.
bool IsDamagedFile(int code) {
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_CANTOPEN;
}

std::string TimestampSuffix() {
    using namespace std::chrono;
    const LocalTime now = Clock::LocalNow();
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss time{floor<seconds>(now - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02u-%02d%02d%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

// A name beside `file` that is not taken yet: "<name>.corrupt-<stamp>", then "-2", "-3", ...
std::filesystem::path AsideName(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + TimestampSuffix();
    std::filesystem::path candidate = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(candidate, ec) || std::filesystem::exists(candidate.string() + "-wal", ec);
         ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

// Moves the damaged file (and the journal files that belong to it) out of the way without
// deleting anything, so the old bytes can still be looked at. Returns the new name of the
// main file, or an empty path when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
    const std::filesystem::path aside = AsideName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) return {};
    for (const char* extra : {"-wal", "-shm"}) {
        const std::filesystem::path from = file.string() + extra;
        if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, aside.string() + extra, ec);
    }
    return aside;
}

std::unique_ptr<SettingsStore>& InstalledStore() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

}  // namespace

struct SettingsStore::Impl {
    DbHandle db;
    Statement upsert;
    Statement select;
    Statement exists;
    Statement deleteOne;
    Statement deleteAll;

    explicit Impl(DbHandle handle) : db(std::move(handle)) {
        upsert = Prepare(
            "INSERT INTO kv(key, value, type) VALUES(?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET value = excluded.value, type = excluded.type");
        select = Prepare("SELECT value, type FROM kv WHERE key = ?1");
        exists = Prepare("SELECT 1 FROM kv WHERE key = ?1");
        deleteOne = Prepare("DELETE FROM kv WHERE key = ?1");
        deleteAll = Prepare("DELETE FROM kv");
    }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
            Log::Error(std::string("SettingsStore: cannot prepare statement: ") + sqlite3_errmsg(db.get()));
        }
        return Statement(raw);
    }

    // Runs a kept write statement to its end. One statement outside any transaction is
    // committed by SQLite on its own, so each call is one committed write.
    bool Run(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
        if (stmt == nullptr) return false;
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) return true;
        Log::Error("SettingsStore: " + std::string(what) + " of \"" + std::string(key) +
                   "\" failed: " + sqlite3_errmsg(db.get()));
        return false;
    }

    template <typename Bind>
    bool Set(std::string_view key, std::string_view type, Bind bindValue) {
        if (!upsert) return false;
        StatementUse use(upsert.get());
        BindText(use.get(), 1, key);
        bindValue(use.get());
        BindText(use.get(), 3, type);
        return Run(use.get(), "write", key);
    }

    // Calls `read` with the row's value column when the key holds a value of `type`.
    template <typename Read>
    bool Get(std::string_view key, std::string_view type, Read read) const {
        if (!select) return false;
        StatementUse use(select.get());
        BindText(use.get(), 1, key);
        const int rc = sqlite3_step(use.get());
        if (rc != SQLITE_ROW) {
            if (rc != SQLITE_DONE)
                Log::Error("SettingsStore: read of \"" + std::string(key) + "\" failed: " + sqlite3_errmsg(db.get()));
            return false;
        }
        const auto* storedType = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 1));
        if (storedType == nullptr || std::string_view(storedType) != type) return false;
        read(use.get());
        return true;
    }
};

SettingsStore::SettingsStore(std::unique_ptr<Impl> impl, std::filesystem::path path)
    : _impl(std::move(impl)), _path(std::move(path)) {}

SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Error("SettingsStore: cannot create " + dir.string() + ": " + ec.message());
    const std::filesystem::path file = dir / kFileName;

    OpenResult opened = OpenDatabase(file.string());
    if (!opened.db && IsDamagedFile(opened.code) && std::filesystem::exists(file, ec)) {
        const std::filesystem::path aside = MoveAside(file);
        if (!aside.empty()) {
            Log::Error("SettingsStore: " + file.filename().string() + " could not be read (" + opened.message +
                       "); moved it aside as " + aside.filename().string() + " and started a fresh store");
            opened = OpenDatabase(file.string());
        }
    }
    if (!opened.db) {
        // The game must still start: it runs on a store that lasts for this session only.
        Log::Error("SettingsStore: cannot open " + file.string() + " (" + opened.message +
                   "); settings will not be kept after this run");
        return OpenInMemory();
    }
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::make_unique<Impl>(std::move(opened.db)), file));
}

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
    OpenResult opened = OpenDatabase(":memory:");
    if (!opened.db) {
        Log::Error("SettingsStore: cannot open an in-memory store: " + opened.message);
        return std::unique_ptr<SettingsStore>(new SettingsStore(nullptr, {}));
    }
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::make_unique<Impl>(std::move(opened.db)), {}));
}

std::filesystem::path SettingsStore::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::filesystem::path(xdg) / "zorv";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "zorv";
    return std::filesystem::current_path() / "zorv-data";
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    if (!_impl) return;
    // Bound as a blob so the text comes back byte for byte, whatever it holds.
    const bool ok = _impl->Set(key, kTypeString, [&](sqlite3_stmt* stmt) {
        sqlite3_bind_blob(stmt, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    });
    if (ok) ++_writes;
}

void SettingsStore::SetInt(std::string_view key, int value) {
    if (!_impl) return;
    if (_impl->Set(key, kTypeInt, [&](sqlite3_stmt* stmt) { sqlite3_bind_int(stmt, 2, value); })) ++_writes;
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    if (!_impl) return;
    if (_impl->Set(key, kTypeFloat, [&](sqlite3_stmt* stmt) { sqlite3_bind_double(stmt, 2, value); })) ++_writes;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string out(defaultValue);
    if (!_impl) return out;
    _impl->Get(key, kTypeString, [&](sqlite3_stmt* stmt) {
        const void* data = sqlite3_column_blob(stmt, 0);
        const int size = sqlite3_column_bytes(stmt, 0);
        out.assign(static_cast<const char*>(data), data != nullptr ? static_cast<std::size_t>(size) : 0);
    });
    return out;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    int out = defaultValue;
    if (_impl) _impl->Get(key, kTypeInt, [&](sqlite3_stmt* stmt) { out = sqlite3_column_int(stmt, 0); });
    return out;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    float out = defaultValue;
    if (_impl)
        _impl->Get(key, kTypeFloat,
                   [&](sqlite3_stmt* stmt) { out = static_cast<float>(sqlite3_column_double(stmt, 0)); });
    return out;
}

bool SettingsStore::HasKey(std::string_view key) const {
    if (!_impl || !_impl->exists) return false;
    StatementUse use(_impl->exists.get());
    BindText(use.get(), 1, key);
    return sqlite3_step(use.get()) == SQLITE_ROW;
}

void SettingsStore::DeleteKey(std::string_view key) {
    if (!_impl || !_impl->deleteOne) return;
    StatementUse use(_impl->deleteOne.get());
    BindText(use.get(), 1, key);
    if (_impl->Run(use.get(), "delete", key)) ++_writes;
}

void SettingsStore::DeleteAll() {
    if (!_impl || !_impl->deleteAll) return;
    StatementUse use(_impl->deleteAll.get());
    if (_impl->Run(use.get(), "delete", "*")) ++_writes;
}

SettingsStore& SettingsStore::Current() {
    auto& store = InstalledStore();
    if (!store) store = OpenInMemory();
    return *store;
}

void SettingsStore::Install(std::unique_ptr<SettingsStore> store) {
    InstalledStore() = std::move(store);
}

}  // namespace engine
