#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/sim/CampaignRunner.h"
#include "game/sim/LevelRunner.h"

// The command line of zorv-sim.
struct SimOptions {
    enum class Command { Help, Smoke, PrintSave, Validate, Level, Campaign };

    Command command = Command::Help;
    // --level: what to play and how.
    LevelRunOptions Run;
    int Runs = 1;
    // --campaign: how many levels in a row, and the button pressed on every popup.
    CampaignOptions Campaign;
    bool Json = false;
    bool Verbose = false;
    bool Trace = false;
    // Empty: not given (each command then has its own default folder).
    std::string DataDir;
    std::string ContentDir;

    // The options of `args` (the arguments after the program's name), or nothing with `error`
    // saying what is wrong. No arguments at all is an error too (the usage is shown).
    static std::optional<SimOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};
