#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The stored-settings store: string, integer and float values by key that survive restarts.
// Backed by one SQLite database; every Set/Delete is one committed transaction (WAL mode),
// so a crash loses at most the write in flight.
class SettingsStore {
public:
    // How long one statement waits for another process's lock before giving up.
    static constexpr std::chrono::milliseconds DefaultBusyTimeout{2000};

    // Opens or creates "settings.db" in `dir` (created if missing). A file SQLite finds not to
    // be a database, or malformed, is moved aside under a timestamped name, with an error line
    // in the log, and a fresh store is started. A healthy file that cannot be opened (no
    // permission, no descriptors left, no folder) is left untouched: the store then lives in
    // memory for this run, holding a copy of the file's values when it can at least be read,
    // and IsPersistent() is false. Another process opening at the same moment is waited for
    // up to about `busyTimeout`. Never deletes a file, never throws.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& dir,
                                               std::chrono::milliseconds busyTimeout = DefaultBusyTimeout);
    // An in-memory store (tests that do not care about the file).
    static std::unique_ptr<SettingsStore> OpenInMemory();

    // The user's data directory: $XDG_DATA_HOME/zorv, else $HOME/.local/share/zorv.
    static std::filesystem::path DefaultDataDir();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    // A value stored under another type reads as the default.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Number of committed writes since opening (tests count saves with it). Each Set/Delete
    // counts once, when its change is in the file; a change held off by another process's lock
    // counts when it is written later.
    std::uint64_t WriteCount() const { return _writes; }
    // The file behind the store; empty for a store that lives in memory only.
    const std::filesystem::path& FilePath() const { return _path; }
    // True only for a store backed by a file: what is set now is there at the next start.
    bool IsPersistent() const { return _impl != nullptr && !_path.empty(); }

    // The store the game uses. Install() hands one over; Current() without an installed
    // store opens an in-memory one, so code under test never writes into the user's folder.
    static SettingsStore& Current();
    static void Install(std::unique_ptr<SettingsStore> store);

private:
    struct Impl;
    // A change not yet in the file: a value of one of the stored types, or a deletion.
    using Pending = std::variant<std::monostate, std::string, int, float>;

    explicit SettingsStore(std::unique_ptr<Impl> impl, std::filesystem::path path);
    // Commits `key`'s change (an empty key with `all` = DeleteAll); when it cannot be committed
    // it is kept in `_pending` and written with the next write that succeeds.
    void Write(std::string_view key, Pending change, bool all = false);
    bool WritePending();
    // The change waiting for `key`, if any; a pending DeleteAll hides every stored key.
    const Pending* FindPending(std::string_view key, bool& hidden) const;

    std::unique_ptr<Impl> _impl;
    std::filesystem::path _path;
    std::map<std::string, Pending, std::less<>> _pending;
    bool _pendingDeleteAll = false;
    std::uint64_t _pendingCalls = 0;
    std::uint64_t _writes = 0;
};

// Short static access to the current store, in the words game code uses.
struct Prefs {
    static void SetString(std::string_view key, std::string_view value) {
        SettingsStore::Current().SetString(key, value);
    }
    static void SetInt(std::string_view key, int value) { SettingsStore::Current().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { SettingsStore::Current().SetFloat(key, value); }
    static std::string GetString(std::string_view key, std::string_view def = "") {
        return SettingsStore::Current().GetString(key, def);
    }
    static int GetInt(std::string_view key, int def = 0) { return SettingsStore::Current().GetInt(key, def); }
    static float GetFloat(std::string_view key, float def = 0.f) { return SettingsStore::Current().GetFloat(key, def); }
    static bool HasKey(std::string_view key) { return SettingsStore::Current().HasKey(key); }
    static void DeleteKey(std::string_view key) { SettingsStore::Current().DeleteKey(key); }
    static void DeleteAll() { SettingsStore::Current().DeleteAll(); }
};

}  // namespace engine
