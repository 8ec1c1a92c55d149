#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The stored-settings store: string, integer and float values by key that survive restarts.
// Backed by one SQLite database; every Set/Delete is one committed transaction (WAL mode),
// so a crash loses at most the write in flight.
class SettingsStore {
public:
    // Opens or creates "settings.db" in `dir` (created if missing). A file that cannot be
    // opened or is not a database is moved aside under a timestamped name, with an error
    // line in the log, and a fresh store is started. Never deletes a file, never throws for
    // a damaged file.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& dir);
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

    // Number of committed writes since opening (tests count saves with it).
    std::uint64_t WriteCount() const { return _writes; }
    const std::filesystem::path& FilePath() const { return _path; }

    // The store the game uses. Install() hands one over; Current() without an installed
    // store opens an in-memory one, so code under test never writes into the user's folder.
    static SettingsStore& Current();
    static void Install(std::unique_ptr<SettingsStore> store);

private:
    struct Impl;
    explicit SettingsStore(std::unique_ptr<Impl> impl, std::filesystem::path path);
    std::unique_ptr<Impl> _impl;
    std::filesystem::path _path;
    mutable std::uint64_t _writes = 0;
};

// Short static access to the current store, in the words game code uses.
struct Prefs {
    static void SetString(std::string_view key, std::string_view value) { SettingsStore::Current().SetString(key, value); }
    static void SetInt(std::string_view key, int value) { SettingsStore::Current().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { SettingsStore::Current().SetFloat(key, value); }
    static std::string GetString(std::string_view key, std::string_view def = "") { return SettingsStore::Current().GetString(key, def); }
    static int GetInt(std::string_view key, int def = 0) { return SettingsStore::Current().GetInt(key, def); }
    static float GetFloat(std::string_view key, float def = 0.f) { return SettingsStore::Current().GetFloat(key, def); }
    static bool HasKey(std::string_view key) { return SettingsStore::Current().HasKey(key); }
    static void DeleteKey(std::string_view key) { SettingsStore::Current().DeleteKey(key); }
    static void DeleteAll() { SettingsStore::Current().DeleteAll(); }
};

}  // namespace engine
