// The store on a flaky machine: files it may not touch, descriptors running out, other
// processes starting at the same moment or holding the write lock.

#include "engine/store/SettingsStore.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

using engine::SettingsStore;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int AsideCount(const fs::path& dir) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("settings.db.corrupt-")) ++count;
    return count;
}

// Runs `body` in a forked child and returns its exit code (100 + signal when it died).
// Root passes every permission check, so with `asNobody` a root child first becomes user nobody.
int InChild(bool asNobody, const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (asNobody && geteuid() == 0) {
            if (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
                setresuid(65534, 65534, 65534) != 0)
                _exit(90);
        }
        _exit(body());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// A second, raw connection to the same file. The store links SQLite privately, so the test
// takes the already loaded library's functions at run time rather than linking it twice.
class RawConnection {
public:
    explicit RawConnection(const fs::path& file) {
        _lib = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_NOLOAD);
        if (_lib == nullptr) return;
        _open = reinterpret_cast<decltype(_open)>(dlsym(_lib, "sqlite3_open_v2"));
        _exec = reinterpret_cast<decltype(_exec)>(dlsym(_lib, "sqlite3_exec"));
        _close = reinterpret_cast<decltype(_close)>(dlsym(_lib, "sqlite3_close_v2"));
        if (_open && _exec && _close) _open(file.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~RawConnection() {
        if (_db != nullptr) _close(_db);
        if (_lib != nullptr) dlclose(_lib);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Ok() const { return _db != nullptr; }
    int Exec(const char* sql) { return _exec(_db, sql, nullptr, nullptr, nullptr); }
    // The int stored under `key`, or nullopt when the file holds no such row.
    std::optional<int> IntOf(const std::string& key) {
        std::optional<int> found;
        const std::string sql = "SELECT value FROM kv WHERE key = '" + key + "'";
        _exec(
            _db, sql.c_str(),
            [](void* out, int, char** values, char**) {
                *static_cast<std::optional<int>*>(out) = std::stoi(values[0]);
                return 0;
            },
            &found, nullptr);
        return found;
    }

private:
    void* _lib = nullptr;
    sqlite3* _db = nullptr;
    decltype(&sqlite3_open_v2) _open = nullptr;
    decltype(&sqlite3_exec) _exec = nullptr;
    decltype(&sqlite3_close_v2) _close = nullptr;
};

// A data folder holding a healthy store with the player's progress in it.
struct HealthyStore {
    zorv::test::TempDir tmp;
    fs::path dir = tmp.Path() / "data";
    fs::path file = dir / "settings.db";
    std::string bytes;

    HealthyStore() {
        // mkdtemp's folder is private to its owner; the dropped-privilege child must reach inside.
        fs::permissions(tmp.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        auto store = SettingsStore::Open(dir);
        store->SetInt("gold", 7);
        store.reset();
        bytes = ReadBytes(file);
    }

    // The file must be exactly where and what it was, and a start with the cause gone must find
    // the progress again (not the change made while it was unreachable).
    void ExpectUntouchedAndFoundAgain() const {
        EXPECT_TRUE(ReadBytes(file) == bytes) << "settings.db changed";
        EXPECT_EQ(AsideCount(dir), 0);
        engine::LogCapture log;
        auto store = SettingsStore::Open(dir);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->GetInt("gold"), 7);
        EXPECT_TRUE(log.Errors().empty());
    }
};

// Runs in the child: the one error line, the file's values when it can be read, and a store that
// still works for this run.
int CheckMemoryOnlyRun(const fs::path& dir, bool readable, const std::string& cause) {
    engine::LogCapture log;
    auto store = SettingsStore::Open(dir, 200ms);
    const auto errors = log.Errors();
    const int failed = [&] {
        if (store->IsPersistent()) return 10;
        if (errors.size() != 1) return 11;
        if (errors[0].find("nothing will be kept after this run") == std::string::npos) return 12;
        if (errors[0].find("left as it is") == std::string::npos) return 13;
        if (errors[0].find(cause) == std::string::npos) return 14;
        if (store->GetInt("gold") != (readable ? 7 : 0)) return 15;
        store->SetInt("gold", 99);
        if (store->GetInt("gold") != 99 || store->WriteCount() != 1) return 16;
        return 0;
    }();
    if (failed != 0)
        for (const auto& line : errors) std::fprintf(stderr, "child log: %s\n", line.c_str());
    return failed;
}

TEST(SettingsStoreUnopenable, AHealthyFileWithoutPermissionIsLeftInPlaceAndTheRunKeepsSettingsInMemory) {
    constexpr auto kNone = fs::perms::none;
    constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    constexpr auto kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    constexpr auto kOpenFolder = fs::perms::all;
    struct Case {
        const char* name;
        fs::perms folder;
        fs::perms file;
        bool readable;  // the file can still be read, so this run shows its values
        const char* cause;
    };
    const Case cases[] = {
        {"folder that cannot be entered", kNone, kReadOnly, false, "Permission denied"},
        {"file that cannot be read", kOpenFolder, kNone, false, "Permission denied"},
        {"read-only file in a read-only folder", kReadOnlyFolder, kReadOnly, true, "read-only"},
        {"read-only file in a writable folder", kOpenFolder, kReadOnly, true, "read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HealthyStore healthy;
        fs::permissions(healthy.file, c.file);
        fs::permissions(healthy.dir, c.folder);
        EXPECT_EQ(InChild(true, [&] { return CheckMemoryOnlyRun(healthy.dir, c.readable, c.cause); }), 0);
        fs::permissions(healthy.dir, fs::perms::owner_all);
        fs::permissions(healthy.file, fs::perms::owner_read | fs::perms::owner_write);
        healthy.ExpectUntouchedAndFoundAgain();
    }
}

// Fills every free descriptor below a lowered limit, then hands `spare` of them back.
bool LeaveOnlyDescriptors(int spare) {
    int highest = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd"))
        highest = std::max(highest, std::stoi(entry.path().filename().string()));
    const rlimit limit{static_cast<rlim_t>(highest + 8), static_cast<rlim_t>(highest + 8)};
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
    std::vector<int> fillers;
    for (int fd; (fd = open("/dev/null", O_RDONLY)) >= 0;) fillers.push_back(fd);
    if (errno != EMFILE) return false;
    for (int i = 0; i < spare && !fillers.empty(); ++i) {
        close(fillers.back());
        fillers.pop_back();
    }
    return true;
}

TEST(SettingsStoreUnopenable, RunningOutOfDescriptorsLeavesTheFileInPlace) {
    struct Case {
        int spare;
        bool readable;  // one descriptor is enough to read the file's values
    };
    // 0: the file itself cannot be opened; 1 and 2: its journal files cannot.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
        SCOPED_TRACE("spare descriptors: " + std::to_string(c.spare));
        HealthyStore healthy;
        EXPECT_EQ(InChild(false,
                          [&] {
                              if (!LeaveOnlyDescriptors(c.spare)) return 20;
                              return CheckMemoryOnlyRun(healthy.dir, c.readable, "Too many open files");
                          }),
                  0);
        healthy.ExpectUntouchedAndFoundAgain();
    }
}

TEST(SettingsStoreUnopenable, OnlyFilesThatAreNotADatabaseOrMalformedAreMovedAside) {
    // A real store's bytes, cut or overwritten in the ways a flaky disk leaves them.
    std::string real;
    {
        zorv::test::TempDir tmp;
        auto store = SettingsStore::Open(tmp.Path());
        for (int i = 0; i < 100; ++i) store->SetString("key" + std::to_string(i), std::string(300, 'v'));
        store.reset();
        real = ReadBytes(tmp.Path() / "settings.db");
    }
    ASSERT_GT(real.size(), 3 * 4096u);
    std::string wrongHeader = real;
    wrongHeader.replace(0, 16, "Not a database!!");
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"text file", "player=Alice\ngold=7\n"},
        {"header cut short", real.substr(0, 60)},
        {"cut inside the first pages", real.substr(0, 4096 + 1000)},
        {"cut after the first pages", real.substr(0, 2 * 4096)},
        {"header overwritten", wrongHeader},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zorv::test::TempDir tmp;
        WriteBytes(tmp.Path() / "settings.db", c.bytes);
        engine::LogCapture log;
        auto store = SettingsStore::Open(tmp.Path());
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("moved it aside"), std::string::npos) << log.Errors()[0];
        EXPECT_EQ(AsideCount(tmp.Path()), 1);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_FALSE(store->HasKey("key1"));
    }
}

TEST(SettingsStoreContention, ProcessesStartingTogetherOnAnEmptyFolderAllOpenTheFile) {
    constexpr int kRounds = 6;
    constexpr int kChildren = 8;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        zorv::test::TempDir tmp;
        const fs::path dir = tmp.Path() / "data";
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kChildren; ++i) {
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid == 0) {
                close(gate[1]);
                char c;
                // Every child blocks here until the parent closes the gate, then all open at once.
                if (read(gate[0], &c, 1) != 0) _exit(30);
                engine::LogCapture log;
                auto store = SettingsStore::Open(dir);
                for (const auto& line : log.Errors()) std::fprintf(stderr, "child %d: %s\n", i, line.c_str());
                if (!store->IsPersistent()) _exit(31);
                store->SetInt("child" + std::to_string(i), i + 1);
                if (store->WriteCount() != 1) _exit(32);
                store.reset();
                _exit(log.Errors().empty() ? 0 : 33);
            }
            children.push_back(pid);
        }
        close(gate[0]);
        close(gate[1]);
        for (const pid_t pid : children) {
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
        auto store = SettingsStore::Open(dir);
        for (int i = 0; i < kChildren; ++i) EXPECT_EQ(store->GetInt("child" + std::to_string(i)), i + 1) << i;
        EXPECT_EQ(AsideCount(dir), 0);
    }
}

TEST(SettingsStoreContention, ChangesHeldOffByAnotherWriterAreKeptAndWrittenLater) {
    enum class Then { NextWrite, Close };
    for (const Then then : {Then::NextWrite, Then::Close}) {
        SCOPED_TRACE(then == Then::NextWrite ? "written by the next write" : "written when the store closes");
        zorv::test::TempDir tmp;
        auto store = SettingsStore::Open(tmp.Path(), 50ms);
        store->SetInt("lives", 3);
        store->SetInt("stars", 1);
        RawConnection other(tmp.Path() / "settings.db");
        ASSERT_TRUE(other.Ok());
        ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);

        engine::LogCapture log;
        store->SetInt("gold", 7);
        store->DeleteKey("lives");
        store->SetFloat("volume", 0.5f);
        EXPECT_EQ(store->WriteCount(), 2u);  // nothing held off is counted as written
        ASSERT_EQ(log.Errors().size(), 3u);
        EXPECT_NE(log.Errors()[0].find("\"gold\""), std::string::npos) << log.Errors()[0];
        EXPECT_NE(log.Errors()[0].find("kept in memory for now"), std::string::npos) << log.Errors()[0];
        // The store reads its own changes back while the file does not have them yet.
        EXPECT_EQ(store->GetInt("gold"), 7);
        EXPECT_FALSE(store->HasKey("lives"));
        EXPECT_EQ(store->GetInt("lives", -1), -1);
        EXPECT_FLOAT_EQ(store->GetFloat("volume"), 0.5f);
        EXPECT_EQ(store->GetString("gold", "none"), "none");
        EXPECT_EQ(store->GetInt("stars"), 1);
        EXPECT_EQ(other.IntOf("gold"), std::nullopt);
        EXPECT_EQ(other.IntOf("lives"), 3);

        ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
        if (then == Then::NextWrite) {
            store->SetInt("stars", 2);
            EXPECT_EQ(store->WriteCount(), 6u);
        } else {
            store.reset();
        }
        EXPECT_EQ(log.Errors().size(), 3u);
        EXPECT_EQ(other.IntOf("gold"), 7);
        EXPECT_EQ(other.IntOf("lives"), std::nullopt);
        EXPECT_EQ(other.IntOf("stars"), then == Then::NextWrite ? 2 : 1);
        store.reset();
        auto reopened = SettingsStore::Open(tmp.Path());
        EXPECT_EQ(reopened->GetInt("gold"), 7);
        EXPECT_FLOAT_EQ(reopened->GetFloat("volume"), 0.5f);
        EXPECT_FALSE(reopened->HasKey("lives"));
    }
}

TEST(SettingsStoreContention, AHeldOffDeleteAllHidesEveryStoredKeyUntilWritten) {
    zorv::test::TempDir tmp;
    auto store = SettingsStore::Open(tmp.Path(), 50ms);
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    RawConnection other(tmp.Path() / "settings.db");
    ASSERT_TRUE(other.Ok());
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    engine::LogCapture log;
    store->DeleteAll();
    store->SetInt("b", 5);  // after the clear, so it stays
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 5);
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    store->SetInt("c", 3);
    EXPECT_EQ(store->WriteCount(), 5u);
    EXPECT_EQ(other.IntOf("a"), std::nullopt);
    EXPECT_EQ(other.IntOf("b"), 5);
    EXPECT_EQ(other.IntOf("c"), 3);
}

TEST(SettingsStoreContention, ChangesStillHeldOffAtCloseAreReportedLost) {
    zorv::test::TempDir tmp;
    auto store = SettingsStore::Open(tmp.Path(), 50ms);
    store->SetInt("gold", 1);
    RawConnection other(tmp.Path() / "settings.db");
    ASSERT_TRUE(other.Ok());
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    engine::LogCapture log;
    store->SetInt("gold", 2);
    store.reset();
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[1].find("lost"), std::string::npos) << log.Errors()[1];
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    EXPECT_EQ(other.IntOf("gold"), 1);
}

}  // namespace
