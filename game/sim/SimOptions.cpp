/*
 * Turns the program's arguments into one set of options, or into a message saying why they were
 * refused. Parse goes through the arguments once, from left to right: plain options set a field,
 * while the options that name a command also pass through a check that lets just one command
 * stand. Numbers go through WholeNumber, which ties each option to its range. Values that the
 * level and campaign commands share are copied across after the loop, so the order of the
 * arguments does not matter for them.
 */
#include "game/sim/SimOptions.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "game/foundation/ArgumentCursor.h"

namespace {

// A whole number in [min, max] from all of `text`, or nothing.
template <typename T>
std::optional<T> WholeNumber(const std::string& text, T min, T max) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so ptr must have reached the end:
    // "12x" is refused although 12 was read. It skips no leading spaces and takes no plus sign,
    // and a number too large for T comes back as an error in ec rather than wrapped.
    if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max) return std::nullopt;
    return value;
}

// The maps of the level catalogue: 0 to 8.
constexpr int kLastMap = 8;

// Gives the spelling used when two commands clash, so -h shows up as --help. Help leaves the
// switch and shares the final return, which also gives the function a result for a value outside
// the enum.
const char* CommandName(SimOptions::Command command) {
    switch (command) {
        case SimOptions::Command::Smoke:
            return "--smoke";
        case SimOptions::Command::PrintSave:
            return "--print-save";
        case SimOptions::Command::Validate:
            return "--validate";
        case SimOptions::Command::Level:
            return "--level";
        case SimOptions::Command::Campaign:
            return "--campaign";
        case SimOptions::Command::Help:
            break;
    }
    return "--help";
}

}  // namespace

// The ranges and defaults in this text are written by hand. A change to a limit in Parse, to
// kLastMap or to a default in the options structs has to be repeated here.
const char* SimOptions::Usage() {
    return "usage: zorv-sim --smoke\n"
           "       zorv-sim [--data-dir DIR] --print-save\n"
           "       zorv-sim --validate [--content-dir DIR]\n"
           "       zorv-sim --level Level_0_0 [--map N] [--seed N] [--autopilot] [--max-seconds S] [--json]\n"
           "                [--runs N] [--data-dir DIR] [--content-dir DIR] [--verbose] [--trace]\n"
           "       zorv-sim --campaign N [--choose reward|decline] [--seed N] [--max-seconds S] [--json]\n"
           "                [--data-dir DIR] [--content-dir DIR] [--verbose]\n"
           "  --smoke          run the engine's headless smoke scene and print what happened\n"
           "  --data-dir DIR   the folder of the settings store (default: the user's data folder; for\n"
           "                   --level a fresh temporary folder, so a player's progress is never touched)\n"
           "  --print-save     run start-up on the store and print the stored save record as the last line\n"
           "                   (exit status 1 when the store could not be opened and ran in memory)\n"
           "  --validate       load every scene document of the content folder and report the failing ones\n"
           "  --content-dir    the content folder (default: $ZORV_CONTENT_DIR, else ../share/zorv beside the program)\n"
           "  --level NAME     play that level headless until it is won, the time is up or the player dies\n"
           "  --map N          the map picked in the map list, 0 to 8 (default 0; 8 is the Valentine map,\n"
           "                   whose rows play the level as an action level)\n"
           "  --seed N         the random seed of the first run, 0 to 18446744073709551615 (default 7)\n"
           "  --autopilot      the player plays by itself; without it the player stands still\n"
           "  --max-seconds S  stop a run after S game seconds (default 600)\n"
           "  --runs N         play the seeds N, N+1, ... and print the aggregate last (1 to 100000)\n"
           "  --json           one JSON object per line instead of text\n"
           "  --verbose        let the game's log lines through\n"
           "  --trace          write the events of each run to stderr (pick-ups, deliveries, deaths, autopilot)\n"
           "  --campaign N     play N levels in a row from the stored progress, the autopilot playing, pressing\n"
           "                   the same button on every popup; a line per level (outcome, gold and diamonds\n"
           "                   paid), then the balances and the zone's level (1 to 10000)\n"
           "  --choose C       reward: take every rewarded video (answered by the simulated SDK);\n"
           "                   decline: the decline buttons (default)";
}

// A repeated option overwrites the earlier one, so the last value wins. Options that the chosen
// command has no use for are accepted without a message: "--smoke --map 3" parses.
std::optional<SimOptions> SimOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    SimOptions o;
    if (args.empty()) {
        error = "no command given";
        return std::nullopt;
    }
    // Needed beside o.command, which starts as Help: without it, a given --help could not be told
    // from no command at all.
    bool commandGiven = false;
    auto command = [&](Command c) {
        // Giving the same command twice is allowed, and "--level Level_0_0 --level Level_0_1"
        // keeps the second name. "--smoke --validate" is refused.
        if (commandGiven && o.command != c) {
            error = std::string(CommandName(o.command)) + " and " + CommandName(c) + " are separate commands: give one";
            return false;
        }
        commandGiven = true;
        o.command = c;
        return true;
    };
    // The cursor gets `error` too, because the branches below return on a null value without
    // writing a message themselves.
    ArgumentCursor cursor(args, error);
    while (cursor.Next()) {
        const std::string& a = cursor.Option();
        if (a == "--help" || a == "-h") {
            if (!command(Command::Help)) return std::nullopt;
        } else if (a == "--smoke") {
            if (!command(Command::Smoke)) return std::nullopt;
        } else if (a == "--print-save") {
            if (!command(Command::PrintSave)) return std::nullopt;
        } else if (a == "--validate") {
            if (!command(Command::Validate)) return std::nullopt;
        } else if (a == "--autopilot") {
            o.Run.Autopilot = true;
        } else if (a == "--json") {
            o.Json = true;
        } else if (a == "--verbose") {
            o.Verbose = true;
        } else if (a == "--trace") {
            o.Trace = true;
        } else if (a == "--data-dir" || a == "--content-dir") {
            // An empty name has to be refused, since an empty DataDir or ContentDir means that the
            // option was not given. The folders land in these outer fields, not in Run.DataDir and
            // Run.ContentDir, which Parse leaves empty.
            const std::string* v = cursor.NonEmpty("a folder");
            if (!v) return std::nullopt;
            (a == "--data-dir" ? o.DataDir : o.ContentDir) = *v;
        } else if (a == "--level") {
            // The shape of the name is not checked here. LevelSession does that through
            // LevelRunner::ParseLevelName and reports a bad name as its error, so Parse succeeds
            // with any value the cursor hands over.
            const std::string* v = cursor.Value("a level name such as Level_0_0");
            if (!v || !command(Command::Level)) return std::nullopt;
            o.Run.Level = *v;
        } else if (a == "--campaign") {
            const std::string* v = cursor.Value("a number of levels");
            if (!v || !command(Command::Campaign)) return std::nullopt;
            const auto levels = WholeNumber<int>(*v, 1, 10000);
            if (!levels) {
                error = "--campaign needs a number of levels from 1 to 10000, not '" + *v + "'";
                return std::nullopt;
            }
            o.Campaign.Levels = *levels;
        } else if (a == "--choose") {
            const std::string* v = cursor.Value("reward or decline");
            if (!v) return std::nullopt;
            if (*v == "reward") {
                o.Campaign.Choose = CampaignOptions::Choice::Reward;
            } else if (*v == "decline") {
                o.Campaign.Choose = CampaignOptions::Choice::Decline;
            } else {
                error = "--choose needs reward or decline, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            const std::string* v = cursor.Value("a whole number");
            if (!v) return std::nullopt;
            // The type is spelled out because the two bounds have different types and could not
            // settle T between them. For an unsigned type from_chars accepts no minus sign, so
            // "-1" is refused instead of becoming a huge seed.
            const auto seed = WholeNumber<std::uint64_t>(*v, 0, std::numeric_limits<std::uint64_t>::max());
            if (!seed) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + *v + "'";
                return std::nullopt;
            }
            o.Run.Seed = *seed;
        } else if (a == "--map") {
            const std::string* v = cursor.Value("a map number");
            if (!v) return std::nullopt;
            const auto map = WholeNumber<int>(*v, 0, kLastMap);
            if (!map) {
                error = "--map needs a map number from 0 to " + std::to_string(kLastMap) + ", not '" + *v + "'";
                return std::nullopt;
            }
            o.Run.MapId = *map;
        } else if (a == "--max-seconds") {
            const std::string* v = cursor.Value("a number of seconds");
            if (!v) return std::nullopt;
            // Whole seconds only: "1.5" stops at the point and is refused. The value is held as a
            // double afterwards, which represents every number up to this limit exactly.
            const auto seconds = WholeNumber<long long>(*v, 1, 1'000'000'000);
            if (!seconds) {
                error = "--max-seconds needs a positive whole number, not '" + *v + "'";
                return std::nullopt;
            }
            o.Run.MaxSeconds = static_cast<double>(*seconds);
        } else if (a == "--runs") {
            const std::string* v = cursor.Value("a number of runs");
            if (!v) return std::nullopt;
            const auto runs = WholeNumber<int>(*v, 1, 100000);
            if (!runs) {
                error = "--runs needs a whole number from 1 to 100000, not '" + *v + "'";
                return std::nullopt;
            }
            o.Runs = *runs;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Reached with arguments such as "--json" alone. Without this check they would pass as the
    // default command, Help.
    if (!commandGiven) {
        error = "no command given (--smoke, --print-save, --validate, --level or --campaign)";
        return std::nullopt;
    }
    // Copied after the loop so that "--seed 9 --campaign 3" and "--campaign 3 --seed 9" both give
    // the campaign seed 9. When neither option is given, the campaign takes the level defaults, 7
    // and 600 seconds, over whatever CampaignOptions started with.
    o.Campaign.Seed = o.Run.Seed;
    o.Campaign.MaxSecondsPerLevel = o.Run.MaxSeconds;
    return o;
}
