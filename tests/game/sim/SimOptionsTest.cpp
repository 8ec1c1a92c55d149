/*
 * Checks how the simulator's command line is turned into options, without running any command.
 * Words splits a line into arguments, and SimOptions::Parse returns the options, or nothing along
 * with a message in the error string. One test goes through accepted lines and the fields they
 * fill; the other goes through refused lines and the part of the message that names the mistake.
 */
#include "game/sim/SimOptions.h"

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    // Reading by whitespace can never yield an empty word, so '' in a line stands for an empty
    // argument: "--data-dir ''" becomes two words, the second one empty.
    for (std::string w; in >> w;) words.push_back(w == "''" ? "" : w);
    return words;
}

TEST(SimOptions, GoodCommandLines) {
    std::string error;
    auto level = SimOptions::Parse(
        Words("--level Level_0_1 --seed 18446744073709551615 --autopilot --max-seconds 30 --runs 4 --json "
              "--data-dir d --content-dir c --trace --verbose --map 8"),
        error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->command, SimOptions::Command::Level);
    EXPECT_EQ(level->Run.Level, "Level_0_1");
    EXPECT_EQ(level->Run.MapId, 8);
    // The seed given is 2^64 - 1, the largest that fits in 64 bits; the same number plus one is
    // refused in the test below.
    EXPECT_EQ(level->Run.Seed, std::numeric_limits<std::uint64_t>::max());
    EXPECT_TRUE(level->Run.Autopilot);
    // Held as a floating-point number although the option takes whole seconds only: 1.5 is refused
    // below.
    EXPECT_EQ(level->Run.MaxSeconds, 30.0);
    EXPECT_EQ(level->Runs, 4);
    EXPECT_TRUE(level->Json && level->Trace && level->Verbose);
    EXPECT_EQ(level->DataDir, "d");
    EXPECT_EQ(level->ContentDir, "c");

    // One line for each command. "--level L" passes too, since the parser takes any word as the
    // level name and leaves judging it to the run.
    const struct {
        const char* line;
        SimOptions::Command command;
    } commands[] = {
        {"--smoke", SimOptions::Command::Smoke},
        {"--print-save --data-dir x", SimOptions::Command::PrintSave},
        {"--validate --content-dir x", SimOptions::Command::Validate},
        {"--help", SimOptions::Command::Help},
        {"--level L --seed 0", SimOptions::Command::Level},
        {"--campaign 3", SimOptions::Command::Campaign},
    };
    auto campaign = SimOptions::Parse(Words("--campaign 12 --choose reward --seed 9 --max-seconds 90"), error);
    ASSERT_TRUE(campaign) << error;
    // In a campaign the seed and the time limit have to arrive in the Campaign options, where the
    // limit applies to each level.
    EXPECT_EQ(campaign->Campaign.Levels, 12);
    EXPECT_EQ(campaign->Campaign.Choose, CampaignOptions::Choice::Reward);
    EXPECT_EQ(campaign->Campaign.Seed, 9u);
    EXPECT_EQ(campaign->Campaign.MaxSecondsPerLevel, 90.0);
    // Without --choose a campaign declines the videos.
    EXPECT_EQ(SimOptions::Parse(Words("--campaign 1"), error)->Campaign.Choose, CampaignOptions::Choice::Decline);

    for (const auto& c : commands) {
        auto parsed = SimOptions::Parse(Words(c.line), error);
        ASSERT_TRUE(parsed) << c.line << ": " << error;
        EXPECT_EQ(parsed->command, c.command) << c.line;
    }
}

TEST(SimOptions, BadCommandLinesSayWhatIsWrong) {
    // Here says is only a part of the message, so the rest of the wording may change freely. The
    // numbers sit just past the limits: 0 and 100001 for --runs, 9 for --map, and
    // 18446744073709551616 for --seed, one more than 64 bits can hold. An option with its folder
    // left out gets the same message as one with an empty folder.
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"", "no command"},
        {"--data-dir x", "no command"},
        {"--bogus", "unknown option '--bogus'"},
        {"--print-save --data-dir ''", "--data-dir needs a folder"},
        {"--validate --content-dir ''", "--content-dir needs a folder"},
        {"--print-save --data-dir", "--data-dir needs a folder"},
        {"--level", "--level needs a level name"},
        {"--level L --seed", "--seed needs"},
        {"--level L --seed x", "--seed needs a whole number"},
        {"--level L --seed -1", "--seed needs a whole number"},
        {"--level L --seed 18446744073709551616", "--seed needs a whole number"},
        {"--level L --seed 7x", "--seed needs a whole number"},
        {"--level L --runs 0", "--runs needs"},
        {"--level L --runs 100001", "--runs needs"},
        {"--level L --max-seconds -3", "--max-seconds needs"},
        {"--level L --max-seconds 1.5", "--max-seconds needs"},
        {"--level L --map 9", "--map needs a map number from 0 to 8"},
        {"--level L --map", "--map needs"},
        {"--smoke --validate", "separate commands"},
        {"--print-save --level L", "separate commands"},
        {"--campaign 0", "--campaign needs a number of levels"},
        {"--campaign x", "--campaign needs a number of levels"},
        {"--campaign 2 --choose maybe", "--choose needs reward or decline"},
        {"--campaign 2 --level L", "separate commands"},
    };
    for (const auto& c : cases) {
        // A new string for each case, so that a message left from the line before cannot pass for
        // this one.
        std::string error;
        EXPECT_FALSE(SimOptions::Parse(Words(c.line), error)) << c.line;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " -> " << error;
    }
}

}  // namespace
