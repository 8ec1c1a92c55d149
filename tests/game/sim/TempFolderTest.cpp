/*
 * Tests the clean-up of temporary folders left by runs that died. A forked child makes a folder
 * and exits without destroying it, and the tests set folder times back to make them look old. An
 * abandoned folder has to go once it is old enough, while one still in use or just made has to
 * stay.
 */
#include "game/sim/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Makes a folder as a run does, then dies without cleaning up (as a killed run would).
fs::path FolderOfAKilledRun() {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        auto* folder = new TempFolder();  // never destroyed: the process dies holding it
        // The child has its own copy of the memory, so the path has to travel to the parent
        // through the pipe.
        const std::string path = folder->Path().string();
        if (write(fds[1], path.data(), path.size()) != static_cast<ssize_t>(path.size())) _exit(3);
        // Unlike exit, _exit runs no static destructors or exit handlers, so nothing of the test
        // program is wound up a second time in the child.
        _exit(0);
    }
    // While the parent holds the write end open, read would wait forever if the child died without
    // writing.
    close(fds[1]);
    char buffer[4096];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    close(fds[0]);
    int status = 0;
    // Once this returns the child is gone, and with it any lock it held on the folder.
    waitpid(child, &status, 0);
    return n > 0 ? fs::path(std::string(buffer, static_cast<std::size_t>(n))) : fs::path();
}

void Age(const fs::path& folder) {
    fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::minutes(5));
}

TEST(TempFolder, TheFolderOfAKilledRunIsRemovedByTheNextOneAndALiveOneIsKept) {
    const fs::path killed = FolderOfAKilledRun();
    ASSERT_FALSE(killed.empty());
    ASSERT_TRUE(fs::exists(killed));
    EXPECT_EQ(killed.parent_path(), TempFolder::Base());

    TempFolder alive;
    ASSERT_FALSE(alive.Path().empty());
    // Written before the folder is aged, because adding a file sets the folder's own time to now.
    std::ofstream(alive.Path() / "settings.db") << "x";
    Age(killed);
    Age(alive.Path());

    // Making a folder also sweeps out the stale ones. Both others look five minutes old, so only
    // being in use can save the live one.
    TempFolder next;
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(alive.Path() / "settings.db"));
    EXPECT_TRUE(fs::exists(next.Path()));
}

TEST(TempFolder, AFolderJustMadeIsLeftAloneEvenBeforeItHoldsItsLock) {
    const fs::path killed = FolderOfAKilledRun();
    ASSERT_FALSE(killed.empty());
    TempFolder::RemoveStale();
    EXPECT_TRUE(fs::exists(killed));  // too young to tell
    Age(killed);
    // At least one, since the base folder is shared and may hold leftovers of other runs.
    EXPECT_GE(TempFolder::RemoveStale(), 1);
    EXPECT_FALSE(fs::exists(killed));
}

}  // namespace
