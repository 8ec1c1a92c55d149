// A writer process that dies at any moment (SIGKILL mid-write) must leave the stored record
// either as it was last committed or as the write in flight: never torn, never unreadable.

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/SettingsStore.h"
#include "game/save/ZorvSave.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kRounds = 250;

// A record that depends only on `version`, and whose size swings across a few kilobytes so
// writes cross page boundaries in different places.
ZorvConfig RecordOf(int version) {
    ZorvConfig c;
    c.GameData = GameData{version,
                          version % 997,
                          std::string(static_cast<std::size_t>(version % 200), 'a' + version % 26),
                          std::nullopt,
                          {}};
    for (int i = 0; i < version % 160; ++i) c.GameData->MapOwners.push_back({i, version, i});
    c.SkinData = SkinData{version % 21, {}};
    for (int i = 0; i < version % 21; ++i) c.SkinData->Owners.push_back({i, version % 3, i % 2 == 0});
    c.BoxData = BoxData{0, {{0, 0, true}}};
    c.WheelData = WheelData{version % 2 == 0, version, {0, 1}};
    c.DailyRewardData = DailyRewardData{version % 8, {}};
    c.LevelData = LevelData{{{4, version % 40}}};
    c.EventData = EventData{};
    c.SpecialEventData = SpecialEventData{};
    c.ZoneData = ZoneData{0, {{0, version % 40}}, {0}, {}};
    c.BoosterData = BoosterData{version % 5, version % 7};
    c.IsFirst = c.IsSecond = true;
    return c;
}

// Runs in the forked child: save versions first, first+1, ... and report each one on `out`
// once its write is committed. Never returns.
[[noreturn]] void WriteForever(const std::filesystem::path& dir, int first, int out) {
    engine::SettingsStore::Install(engine::SettingsStore::Open(dir));
    for (int version = first;; ++version) {
        const auto before = engine::SettingsStore::Current().WriteCount();
        ZorvSave::ZorvConfig() = RecordOf(version);
        ZorvSave::SaveZorvConfig();
        if (engine::SettingsStore::Current().WriteCount() != before + 1) _exit(3);
        if (write(out, &version, sizeof version) != sizeof version) _exit(4);
        if (version - first > 1'000'000) _exit(5);
    }
}

// Reads one reported version; nothing at end of stream.
std::optional<int> ReadVersion(int fd) {
    int version = 0;
    std::size_t got = 0;
    while (got < sizeof version) {
        const ssize_t n = read(fd, reinterpret_cast<char*>(&version) + got, sizeof version - got);
        if (n <= 0) return std::nullopt;
        got += static_cast<std::size_t>(n);
    }
    return version;
}

TEST(SaveDurability, AKilledWriterLeavesTheLastCommittedRecordOrTheOneInFlight) {
    zorv::test::TempDir tmp;
    engine::Random::InitState(77);
    int committed = 0;  // the version the store holds; 0 = no record yet
    int kills = 0, checked = 0, inFlightFound = 0;

    for (int round = 0; round < kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const int first = committed + 1;
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteForever(tmp.Path(), first, fds[1]);
        }
        close(fds[1]);

        // Let the child commit a random number of versions (none at all in some rounds, so it
        // also dies while opening the store), then kill it a random few instructions later.
        const int reportsBeforeKill = engine::Random::Range(0, 25);
        int lastReported = committed;
        bool ended = false;
        for (int i = 0; i < reportsBeforeKill; ++i) {
            const auto version = ReadVersion(fds[0]);
            if (!version) {
                ended = true;
                break;
            }
            ASSERT_EQ(*version, lastReported + 1);
            lastReported = *version;
        }
        [[maybe_unused]] volatile int sink = 0;
        for (int spin = engine::Random::Range(0, 200000); spin > 0; --spin) sink = spin;
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_FALSE(ended) << "the writer stopped on its own, exit status " << WEXITSTATUS(status);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;
        ++kills;
        // Reports still in the pipe were committed before the kill too.
        while (auto version = ReadVersion(fds[0])) {
            ASSERT_EQ(*version, lastReported + 1);
            lastReported = *version;
        }
        close(fds[0]);

        engine::LogCapture log;
        engine::SettingsStore::Install(engine::SettingsStore::Open(tmp.Path()));
        const std::string stored = engine::Prefs::GetString("zorvConfig");
        ZorvSave::LoadZorvConfig();
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
        if (lastReported == 0 && stored.empty()) {
            committed = 0;
        } else if (stored == ZorvSave::Serialize(RecordOf(lastReported))) {
            committed = lastReported;
        } else if (stored == ZorvSave::Serialize(RecordOf(lastReported + 1))) {
            committed = lastReported + 1;
            ++inFlightFound;
        } else {
            FAIL() << "round " << round << ": the store holds neither version " << lastReported << " nor "
                   << lastReported + 1 << ": " << stored.substr(0, 120);
        }
        if (committed != 0) {
            EXPECT_EQ(ZorvSave::ZorvConfig().GameData->Gold, committed);
            ++checked;
        }
        engine::SettingsStore::Install(nullptr);  // closed before the next writer opens it
    }

    std::printf("[ durability ] kills: %d, versions checked: %d, found the write in flight: %d, last version: %d\n",
                kills, checked, inFlightFound, committed);
    EXPECT_EQ(kills, kRounds);
    EXPECT_GT(committed, kRounds);
}

}  // namespace
