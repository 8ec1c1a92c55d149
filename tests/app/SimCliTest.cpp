// Runs the zorv-sim executable the way a maintainer would.
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "tests/support/TempDir.h"

namespace {

// What one run of the program left behind: its wait status and everything it wrote to standard
// output. The tests pass a command line through Sim and compare these two values. The status stays
// -1 when no process could be started, so such a run is not mistaken for a successful one.
struct SimRun {
    int status = -1;
    std::string out;
};

SimRun Sim(const std::string& args) {
    SimRun r;
    // The shell splits args, so a caller quotes what must stay one argument; '' reaches the
    // program as an empty one. Standard error is dropped, so out holds standard output alone.
    const std::string cmd = std::string(ZORV_SIM_PATH) + " " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    // This is the wait status, not the exit code, so tests that expect a particular code unwrap it
    // with WEXITSTATUS. A plain 0 still means a normal exit with code 0.
    r.status = pclose(p);
    return r;
}

std::string LastLine(const std::string& text) {
    // Trailing newlines go first, or the last line would come out empty: "a\nb\n\n" gives "b".
    // Text without a newline is returned whole.
    std::string t = text;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    const auto nl = t.rfind('\n');
    return nl == std::string::npos ? t : t.substr(nl + 1);
}

// The adjacent literals join into one string without a newline, so it can equal a single output
// line. The comparison is by exact text, so key order and spacing count too.
const char* kFreshRecord =
    R"({"GameData":{"Gold":0,"Diamond":0,"PlayerName":null,"CountryCode":null,"MapOwners":[{"Id":4,"Win":0,"Lose":0}]},)"
    R"("SkinData":{"EquipId":0,"Owners":[{"Id":0,"NumberWatchAds":0,"IsClaim":true}]},)"
    R"("BoxData":{"EquipId":0,"Owners":[{"Id":0,"NumberWatchAds":0,"IsClaim":true}]},)"
    R"("WheelData":{"IsCanSpin":true,"NumberWheel":0,"WheelRewardOwners":[]},"DailyRewardData":{"DayIndex":0,"Owners":[]},)"
    R"("LevelData":{"Owners":[]},"EventData":{"Owners":[]},"SpecialEventData":{"NumberWatchAds":0,"Owners":[]},)"
    R"("ZoneData":{"CurrentZoneId":0,"Owners":[],"UnlockList":[0],"WatchAdsList":[]},)"
    R"("BoosterData":{"NumberMagnet":1,"NumberSpeed":1},"IsRemoveAds":false,"IsFirst":true,"IsSecond":true})";

TEST(SimCli, PrintSaveRunsStartUpOnTheGivenFolderAndPrintsTheRecordLast) {
    zorv::test::TempDir dir;
    const SimRun first = Sim("--data-dir " + dir.Path().string() + " --print-save");
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(LastLine(first.out), kFreshRecord);
    // a second start finds the record and grants nothing again
    const SimRun second = Sim("--data-dir " + dir.Path().string() + " --print-save");
    EXPECT_EQ(LastLine(second.out), kFreshRecord);
}

TEST(SimCli, PrintSaveOnAStoreThatCannotBeOpenedFailsAndLeavesItAlone) {
    zorv::test::TempDir dir;
    const auto notAFolder = dir.Path() / "file";
    std::ofstream(notAFolder) << "a file where the data folder should be";
    const SimRun r = Sim("--data-dir " + notAFolder.string() + " --print-save");
    EXPECT_EQ(WEXITSTATUS(r.status), 1);
    EXPECT_EQ(LastLine(r.out), kFreshRecord);  // start-up still ran, in memory
    std::ifstream in(notAFolder);
    // Reading the text back shows that the failed start neither replaced nor cut the file.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a file where the data folder should be");
}

TEST(SimCli, AnEmptyDataFolderNameIsRefused) {
    const SimRun r = Sim("--data-dir '' --print-save");
    EXPECT_EQ(WEXITSTATUS(r.status), 2);
    EXPECT_TRUE(r.out.empty()) << r.out;
}

TEST(SimCli, SmokeScenePrintsWhatHappened) {
    const SimRun r = Sim("--smoke");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("routine finished"), std::string::npos) << r.out;
}

TEST(SimCli, UnknownOptionIsRefused) {
    const SimRun r = Sim("--bogus");
    EXPECT_NE(r.status, 0);
}

}  // namespace
