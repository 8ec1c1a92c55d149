// zorv-sim playing levels and checking content, run as a maintainer would.
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/TempDir.h"

namespace {

// The result of one run, ready to compare: Sim has already turned the wait status into an exit
// code and split standard output into lines. A status of -1 means there is no exit code to report.
struct SimRun {
    int status = -1;
    std::vector<std::string> lines;
};

SimRun Sim(const std::string& args) {
    SimRun r;
    const std::string cmd = std::string(ZORV_SIM_PATH) + " " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::string out;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    const int raw = pclose(p);
    // A process ended by a signal has no exit code, so it gets the same -1 as one that never
    // started. Tests can then compare with 0, 1 or 2 directly.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream in(out);
    // getline drops the newline, and a final newline adds no empty entry: "a\nb\n" gives two
    // lines. The size checks in the tests count on this.
    for (std::string line; std::getline(in, line);) r.lines.push_back(line);
    return r;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(SimLevelCli, AJsonRunIsOneLineWithEveryFieldInOrder) {
    const SimRun r = Sim("--level Level_0_0 --seed 3 --max-seconds 5 --json");
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.lines.size(), 1u);
    const std::string& line = r.lines[0];
    std::size_t at = 0;
    // Each search starts where the previous key was found, so a key that is present but out of
    // order is not found and fails the test. Values are included only where the options fix them;
    // timings and bot counts are checked by name alone.
    for (const char* key : {"\"level\":\"Level_0_0\"", "\"kind\":\"hunt\"", "\"seed\":3", "\"outcome\":\"timeout\"",
                            "\"game_seconds\":", "\"wall_ms\":", "\"delivered\":", "\"max_item\":5", "\"by_player\":0",
                            "\"by_bots\":", "\"bots_alive\":", "\"bots_dead\":", "\"player_deaths\":0"}) {
        const std::size_t found = line.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << " in " << line;
        at = found;
    }
}

TEST(SimLevelCli, SeveralRunsPlayConsecutiveSeedsThenTheAggregate) {
    const SimRun r = Sim("--level Level_0_1 --seed 7 --runs 2 --max-seconds 3 --json");
    EXPECT_EQ(r.status, 0);
    // Two runs give one line each and the aggregate adds a third. The seed rises by one per run,
    // so starting from 7 the second run reports 8.
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_TRUE(Has(r.lines[0], "\"seed\":7")) << r.lines[0];
    EXPECT_TRUE(Has(r.lines[1], "\"seed\":8")) << r.lines[1];
    EXPECT_TRUE(Has(r.lines[2], "\"runs\":2")) << r.lines[2];
    EXPECT_TRUE(Has(r.lines[2], "\"timeout\":2")) << r.lines[2];
    // Without --json the text form keeps the same layout: one line per run, then the summary.
    const SimRun text = Sim("--level Level_0_1 --runs 2 --max-seconds 3");
    ASSERT_EQ(text.lines.size(), 3u);
    EXPECT_TRUE(Has(text.lines[2], "win rate")) << text.lines[2];
}

TEST(SimLevelCli, ALevelThatDoesNotExistFails) {
    const SimRun r = Sim("--level Level_7_7 --json");
    // Even a level that cannot be played yields a JSON line, so a reader of the output gets a
    // record as well as the exit code.
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_TRUE(Has(r.lines[0], "\"outcome\":\"error\"")) << r.lines[0];
}

TEST(SimLevelCli, BadValuesAreRefused) {
    // A count of zero, a seed that is not a number, a seed left out and a negative time limit.
    // Exit code 2 marks a bad command line, as opposed to 1 for a level or content that fails.
    for (const char* args : {"--level Level_0_0 --runs 0", "--level Level_0_0 --seed x", "--level Level_0_0 --seed",
                             "--level Level_0_0 --max-seconds -3"}) {
        EXPECT_EQ(Sim(args).status, 2) << args;
    }
}

TEST(SimLevelCli, ValidateNamesTheFailingDocumentsOfAContentFolder) {
    zorv::test::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "scenes");
    std::ofstream(dir.Path() / "scenes" / "Good.json") << R"({"objects": [{"name": "A"}]})";
    const SimRun good = Sim("--validate --content-dir " + dir.Path().string());
    EXPECT_EQ(good.status, 0);
    ASSERT_FALSE(good.lines.empty());
    EXPECT_EQ(good.lines.back(), "scene documents: 1 checked, 0 failed");

    // The good document stays in place, so the total rises to 2 while only one fails. The output
    // is then two lines: the failing document by name and the summary.
    std::ofstream(dir.Path() / "scenes" / "Broken.json")
        << R"({"objects": [{"name": "A", "components": {"Nope": {}}}]})";
    const SimRun broken = Sim("--validate --content-dir " + dir.Path().string());
    EXPECT_EQ(broken.status, 1);
    ASSERT_EQ(broken.lines.size(), 2u);
    EXPECT_TRUE(Has(broken.lines[0], "scenes/Broken")) << broken.lines[0];
    EXPECT_EQ(broken.lines[1], "scene documents: 2 checked, 1 failed");
}

TEST(SimLevelCli, ValidateReportsLevelsThatAreNoRegularFilesAndGoesOn) {
    namespace fs = std::filesystem;
    zorv::test::TempDir dir;
    const fs::path levels = dir.Path() / "levels";
    fs::create_directories(dir.Path() / "scenes");  // a content folder has one
    // A folder whose name ends like a level document; it has to be reported by its type instead of
    // being read.
    fs::create_directories(levels / "Level_0_0.json");
    ASSERT_EQ(::mkfifo((levels / "Level_0_1.json").c_str(), 0600), 0);  // opened, it would wait for a writer
    // A readable level that comes after the folder and the FIFO. It is counted but not named in
    // the output, which shows that the check went on past them.
    std::ofstream(levels / "Level_0_2.json") << R"({"name": "L"})";
    const bool root = ::geteuid() == 0;  // root reads a file whatever its permissions
    if (!root) {
        std::ofstream(levels / "Level_0_3.json") << R"({"name": "L"})";
        fs::permissions(levels / "Level_0_3.json", fs::perms::none);
    }

    const SimRun r = Sim("--validate --content-dir " + dir.Path().string());
    EXPECT_EQ(r.status, 1);
    std::vector<std::string> expected = {
        "levels/Level_0_0: levels/Level_0_0.json is a folder, not a regular file",
        "levels/Level_0_1: levels/Level_0_1.json is a FIFO, not a regular file",
    };
    if (!root) expected.push_back("levels/Level_0_3: levels/Level_0_3.json can't be read: Permission denied");
    // Without root there are four levels and three failures. As root the unreadable Level_0_3 is
    // never made, which leaves three levels and two failures.
    expected.push_back(std::string("scene documents: ") + (root ? "3" : "4") + " checked, " + (root ? "2" : "3") +
                       " failed");
    // The whole output is compared, so the order of the reports matters and a line for the valid
    // Level_0_2 would fail the test.
    EXPECT_EQ(r.lines, expected);
}

TEST(SimLevelCli, WithoutAContentFolderTheCommandsThatReadContentStopWithOneLine) {
    zorv::test::TempDir empty;
    const std::string dir = empty.Path().string();
    struct Case {
        std::string env;  // put before the program
        std::string args;
    };
    // The folder is named once by option for playing, once by option for validating and once
    // through the environment. It exists but is empty, so the missing scenes/ is what stops the
    // program.
    for (const Case& c :
         {Case{"", "--level Level_0_0 --content-dir " + dir}, Case{"", "--validate --content-dir " + dir},
          Case{"ZORV_CONTENT_DIR=" + dir, "--level Level_0_0"}}) {
        // The order of the redirections matters: standard error is first sent to the pipe, then
        // standard output is dropped. The other way round, both would go to /dev/null and err
        // would stay empty.
        const std::string cmd = c.env + " " + ZORV_SIM_PATH + " " + c.args + " 2>&1 >/dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string err;
        std::array<char, 4096> buf{};
        for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) err.append(buf.data(), n);
        const int raw = pclose(p);
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1) << cmd;
        // Counting newlines proves that the message is a single finished line with nothing before
        // or after it.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << cmd << ": " << err;
        EXPECT_TRUE(Has(err, "zorv-sim: no content folder: looked at ")) << cmd << ": " << err;
        EXPECT_TRUE(Has(err, dir + " (no scenes/ in it)")) << cmd << ": " << err;
        EXPECT_TRUE(Has(err, "--content-dir DIR or ZORV_CONTENT_DIR=DIR")) << cmd << ": " << err;
    }
}

TEST(SimLevelCli, TheCommittedContentIsValid) {
    const SimRun r = Sim("--validate");
    EXPECT_EQ(r.status, 0);
    ASSERT_FALSE(r.lines.empty());
    // The comma is part of the match, so a summary ending in ", 10 failed" does not pass as zero
    // failures.
    EXPECT_TRUE(Has(r.lines.back(), ", 0 failed")) << r.lines.back();
}

}  // namespace
