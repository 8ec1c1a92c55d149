#include "engine/store/SettingsStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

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
    // The file stayed in its old journal mode (another connection was switching it).
    bool walRefused = false;
};

std::string Message(sqlite3* db, int code) {
    if (db == nullptr) return sqlite3_errstr(code);
    std::string text = sqlite3_errmsg(db);
    // "unable to open database file" does not say why; the system's reason (no permission,
    // no descriptors left) is what a player or a bug report needs.
    const int primary = code & 0xff;
    if (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR) {
        if (const int err = sqlite3_system_errno(db); err != 0) text += ": " + std::generic_category().message(err);
    }
    return text;
}

OpenResult OpenDatabase(const std::string& target, int flags, std::chrono::milliseconds busyTimeout, bool isFile) {
    OpenResult result;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(target.c_str(), &raw, flags, nullptr);
    DbHandle db(raw);
    auto fail = [&](int code) {
        result.code = code & 0xff;
        result.message = Message(db.get(), code);
        return std::move(result);
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db.get(), 0);
    sqlite3_busy_timeout(db.get(), static_cast<int>(busyTimeout.count()));
    // SQLite quietly falls back to reading when the file may not be written; every Set would
    // then fail, so this is a store that cannot be opened, not a working one.
    if (isFile && (flags & SQLITE_OPEN_READWRITE) != 0 && sqlite3_db_readonly(db.get(), "main") == 1) {
        result.code = SQLITE_READONLY;
        result.message = "the file is read-only for this user";
        return result;
    }

    // The journal mode and the integrity check are the first reads of the file, so a file that
    // is not a database, or a damaged one, shows here rather than at the first game write.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA quick_check"}) {
        sqlite3_stmt* raw_stmt = nullptr;
        rc = sqlite3_prepare_v2(db.get(), sql, -1, &raw_stmt, nullptr);
        Statement stmt(raw_stmt);
        if (rc != SQLITE_OK) return fail(rc);
        rc = sqlite3_step(stmt.get());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
        if (rc != SQLITE_ROW) continue;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        const std::string_view answer = text != nullptr ? text : "";
        if (std::string_view(sql) == "PRAGMA journal_mode=WAL" && isFile && answer != "wal") result.walRefused = true;
        if (std::string_view(sql) == "PRAGMA quick_check" && answer != "ok") {
            result.code = SQLITE_CORRUPT;
            result.message = text != nullptr ? text : "integrity check failed";
            return result;
        }
    }
    rc = sqlite3_exec(db.get(),
                      "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value BLOB, type TEXT) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    result.db = std::move(db);
    return result;
}

// Opens the file for writing, trying the whole sequence again while another process holds it.
// SQLite does not call the busy handler for every lock conflict (switching a fresh file to
// WAL, the first CREATE TABLE while another process creates it), so two games starting at
// once on an empty folder would otherwise leave one of them without its file.
OpenResult OpenForWriting(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout) {
    const auto deadline = std::chrono::steady_clock::now() + busyTimeout;
    for (int attempt = 1;; ++attempt) {
        OpenResult opened = OpenDatabase(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, busyTimeout, true);
        const bool held =
            opened.code == SQLITE_BUSY || opened.code == SQLITE_LOCKED || (opened.db && opened.walRefused);
        // Past the deadline a file that kept its old journal mode is still a working store.
        if (!held || std::chrono::steady_clock::now() >= deadline) return opened;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(5 * attempt, 50)));
    }
}

// A file that SQLite says is not a database or is malformed. Everything else (no permission,
// no descriptors, locked, I/O errors) says nothing about the file: moving a good file aside
// for it would hide the player's progress for good.
bool IsDamagedFile(int code) {
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// `file` as an SQLite URI, every byte outside the plain path characters escaped.
std::string FileUri(const std::filesystem::path& file, std::string_view query) {
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '.' || c == '-' || c == '_' || c == '~';
        if (plain) {
            uri.push_back(static_cast<char>(c));
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    uri += "?";
    uri += query;
    return uri;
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
// main file, or an empty path (and the reason in `error`) when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error) {
    const std::filesystem::path aside = AsideName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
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
    // Why the last write failed, taken before a rollback replaces SQLite's message.
    std::string lastError;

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

    bool Exec(const char* sql) {
        if (sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        lastError = sqlite3_errmsg(db.get());
        return false;
    }

    // Runs one change as a single statement. Outside a transaction SQLite commits it on its
    // own, so a true answer there is one committed write.
    bool Apply(std::string_view key, const Pending& change, bool all) {
        sqlite3_stmt* stmt = all                                              ? deleteAll.get()
                             : std::holds_alternative<std::monostate>(change) ? deleteOne.get()
                                                                              : upsert.get();
        if (stmt == nullptr) {
            lastError = "statement not prepared";
            return false;
        }
        StatementUse use(stmt);
        if (!all) BindText(stmt, 1, key);
        if (const auto* text = std::get_if<std::string>(&change)) {
            // Bound as a blob so the text comes back byte for byte, whatever it holds.
            sqlite3_bind_blob(stmt, 2, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
            BindText(stmt, 3, kTypeString);
        } else if (const auto* number = std::get_if<int>(&change)) {
            sqlite3_bind_int(stmt, 2, *number);
            BindText(stmt, 3, kTypeInt);
        } else if (const auto* real = std::get_if<float>(&change)) {
            sqlite3_bind_double(stmt, 2, *real);
            BindText(stmt, 3, kTypeFloat);
        }
        if (sqlite3_step(stmt) == SQLITE_DONE) return true;
        lastError = sqlite3_errmsg(db.get());
        return false;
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

    // Copies every row of `source` in, all or nothing; the number of rows, or nothing when the
    // source could not be read to the end.
    std::optional<std::size_t> CopyFrom(sqlite3* source) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(source, "SELECT key, value, type FROM kv", -1, &raw, nullptr) != SQLITE_OK)
            return std::nullopt;
        Statement rows(raw);
        if (!upsert || !Exec("BEGIN")) return std::nullopt;
        std::size_t count = 0;
        int rc;
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
            StatementUse use(upsert.get());
            for (int column = 0; column < 3; ++column)
                sqlite3_bind_value(use.get(), column + 1, sqlite3_column_value(rows.get(), column));
            if (sqlite3_step(use.get()) != SQLITE_DONE) break;
            ++count;
        }
        if (rc != SQLITE_DONE || !Exec("COMMIT")) {
            Exec("ROLLBACK");
            return std::nullopt;
        }
        return count;
    }

    // Reads the rows of a file that cannot be opened for writing: first as an ordinary reader,
    // then, when the write-ahead log beside it is missing or empty (so the main file holds every
    // committed value), as an unchanging file, which needs one descriptor, no lock and no
    // shared-memory file (which a folder without write permission cannot hold).
    std::optional<std::size_t> CopyFromFile(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout) {
        std::vector<std::string> uris = {FileUri(file, "mode=ro")};
        std::error_code ec;
        const std::filesystem::path wal = file.string() + "-wal";
        const bool noLog = !std::filesystem::exists(wal, ec) && !ec;
        const bool emptyLog = !noLog && std::filesystem::file_size(wal, ec) == 0 && !ec;
        if (noLog || emptyLog) uris.push_back(FileUri(file, "immutable=1"));
        for (const std::string& uri : uris) {
            sqlite3* raw = nullptr;
            const int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            DbHandle source(raw);
            if (rc != SQLITE_OK) continue;
            sqlite3_busy_timeout(source.get(), static_cast<int>(busyTimeout.count()));
            if (auto copied = CopyFrom(source.get())) return copied;
        }
        return std::nullopt;
    }
};

SettingsStore::SettingsStore(std::unique_ptr<Impl> impl, std::filesystem::path path)
    : _impl(std::move(impl)), _path(std::move(path)) {}

SettingsStore::~SettingsStore() {
    if (_pending.empty() && !_pendingDeleteAll) return;
    const std::uint64_t count = _pendingCalls;
    if (!WritePending()) {
        Log::Error("SettingsStore: " + std::to_string(count) + " changes kept in memory could not be written to " +
                   _path.string() + " (" + _impl->lastError + ") and are lost");
    }
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& dir,
                                                   std::chrono::milliseconds busyTimeout) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string folderError = ec ? "cannot create the folder: " + ec.message() : "";
    const std::filesystem::path file = dir / kFileName;

    OpenResult opened = OpenForWriting(file, busyTimeout);
    if (!opened.db && IsDamagedFile(opened.code) && std::filesystem::exists(file, ec)) {
        std::string moveError;
        const std::filesystem::path aside = MoveAside(file, moveError);
        if (aside.empty()) {
            Log::Error("SettingsStore: " + file.string() + " is damaged (" + opened.message +
                       ") and could not be moved aside (" + moveError +
                       "); the file was left as it is and this run starts from empty settings in memory; "
                       "nothing will be kept after this run");
            return OpenInMemory();
        }
        Log::Error("SettingsStore: " + file.filename().string() + " could not be read (" + opened.message +
                   "); moved it aside as " + aside.filename().string() + " and started a fresh store");
        opened = OpenForWriting(file, busyTimeout);
    }
    if (opened.db)
        return std::unique_ptr<SettingsStore>(new SettingsStore(std::make_unique<Impl>(std::move(opened.db)), file));

    // The game must still start: it runs on a store that lasts for this session only, and the
    // file stays exactly as it is so that the next start, with the cause gone, finds it.
    const std::string reason = folderError.empty() ? opened.message : folderError;
    std::unique_ptr<SettingsStore> store = OpenInMemory();
    const bool absent = !std::filesystem::exists(file, ec) && !ec;
    std::optional<std::size_t> copied;
    if (!absent && store->_impl) copied = store->_impl->CopyFromFile(file, busyTimeout);
    if (copied) {
        Log::Error("SettingsStore: cannot open " + file.string() + " for writing (" + reason +
                   "); the file was left as it is and its " + std::to_string(*copied) +
                   " stored values were read into memory, but nothing will be kept after this run");
    } else if (!absent) {
        Log::Error("SettingsStore: cannot open " + file.string() + " (" + reason +
                   "); the file was left as it is and this run starts from empty settings in memory; "
                   "nothing will be kept after this run");
    } else {
        Log::Error("SettingsStore: cannot open " + file.string() + " (" + reason +
                   "); this run keeps its settings in memory and nothing will be kept after this run");
    }
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
    OpenResult opened =
        OpenDatabase(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, std::chrono::milliseconds(0), false);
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

void SettingsStore::Write(std::string_view key, Pending change, bool all) {
    if (!_impl) return;
    const bool nothingWaiting = _pending.empty() && !_pendingDeleteAll;
    if (nothingWaiting && _impl->Apply(key, change, all)) {
        ++_writes;
        return;
    }
    const std::string what = all ? std::string("delete of all keys")
                                 : (std::holds_alternative<std::monostate>(change) ? "delete of \"" : "write of \"") +
                                       std::string(key) + "\"";
    // Later changes join the waiting ones, so the file never sees them out of order.
    if (all) {
        _pending.clear();
        _pendingDeleteAll = true;
    } else {
        _pending.insert_or_assign(std::string(key), std::move(change));
    }
    ++_pendingCalls;
    if (!nothingWaiting && WritePending()) return;
    Log::Error("SettingsStore: " + what + " was not committed (" + _impl->lastError +
               "); the change is kept in memory for now and goes to the file with the next write");
}

// Writes every waiting change in one transaction, so the file takes all of them or none.
bool SettingsStore::WritePending() {
    if (!_impl) return false;
    if (_pending.empty() && !_pendingDeleteAll) return true;
    if (!_impl->Exec("BEGIN IMMEDIATE")) return false;
    bool ok = !_pendingDeleteAll || _impl->Apply({}, Pending{}, true);
    for (auto it = _pending.begin(); ok && it != _pending.end(); ++it) ok = _impl->Apply(it->first, it->second, false);
    if (ok) ok = _impl->Exec("COMMIT");
    if (!ok) {
        const std::string why = _impl->lastError;
        if (sqlite3_get_autocommit(_impl->db.get()) == 0) _impl->Exec("ROLLBACK");
        _impl->lastError = why;
        return false;
    }
    const std::uint64_t count = _pendingCalls;
    _writes += count;
    _pending.clear();
    _pendingDeleteAll = false;
    _pendingCalls = 0;
    Log::Info("SettingsStore: wrote " + std::to_string(count) + " changes that were kept in memory");
    return true;
}

const SettingsStore::Pending* SettingsStore::FindPending(std::string_view key, bool& hidden) const {
    hidden = false;
    if (const auto it = _pending.find(key); it != _pending.end()) return &it->second;
    hidden = _pendingDeleteAll;
    return nullptr;
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Write(key, value);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    Write(key, value);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string out(defaultValue);
    if (!_impl) return out;
    bool hidden = false;
    if (const Pending* waiting = FindPending(key, hidden)) {
        if (const auto* text = std::get_if<std::string>(waiting)) out = *text;
        return out;
    }
    if (hidden) return out;
    _impl->Get(key, kTypeString, [&](sqlite3_stmt* stmt) {
        const void* data = sqlite3_column_blob(stmt, 0);
        const int size = sqlite3_column_bytes(stmt, 0);
        out.assign(static_cast<const char*>(data), data != nullptr ? static_cast<std::size_t>(size) : 0);
    });
    return out;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    int out = defaultValue;
    if (!_impl) return out;
    bool hidden = false;
    if (const Pending* waiting = FindPending(key, hidden)) {
        if (const auto* number = std::get_if<int>(waiting)) out = *number;
        return out;
    }
    if (!hidden) _impl->Get(key, kTypeInt, [&](sqlite3_stmt* stmt) { out = sqlite3_column_int(stmt, 0); });
    return out;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    float out = defaultValue;
    if (!_impl) return out;
    bool hidden = false;
    if (const Pending* waiting = FindPending(key, hidden)) {
        if (const auto* real = std::get_if<float>(waiting)) out = *real;
        return out;
    }
    if (!hidden)
        _impl->Get(key, kTypeFloat,
                   [&](sqlite3_stmt* stmt) { out = static_cast<float>(sqlite3_column_double(stmt, 0)); });
    return out;
}

bool SettingsStore::HasKey(std::string_view key) const {
    if (!_impl || !_impl->exists) return false;
    bool hidden = false;
    if (const Pending* waiting = FindPending(key, hidden)) return !std::holds_alternative<std::monostate>(*waiting);
    if (hidden) return false;
    StatementUse use(_impl->exists.get());
    BindText(use.get(), 1, key);
    return sqlite3_step(use.get()) == SQLITE_ROW;
}

void SettingsStore::DeleteKey(std::string_view key) {
    Write(key, Pending{});
}

void SettingsStore::DeleteAll() {
    Write({}, Pending{}, true);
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
