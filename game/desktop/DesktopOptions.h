#pragma once

#include <optional>
#include <string>
#include <vector>

// The command line of the desktop game.
struct DesktopOptions {
    // Folder of the settings store; empty: the user's data folder.
    std::string dataDir;
    // The content folder; empty: $ZORV_CONTENT_DIR, else the one beside the program.
    std::string contentDir;
    // When set: draw `frames` frames offscreen in steps of 1/60 s and write the last one here.
    std::string screenshot;
    int frames = 1;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Touch to play by itself and let the player's autopilot play the level.
    bool autopilot = false;
    // When set: the first start's name prompt is answered with this name at once.
    std::string playerName;
    // Developer keys that put the simulated SDKs' test advertisements on screen.
    bool adsTest = false;
    bool help = false;
    // Draw to no screen, with no sound: what --screenshot does (benchmarks and tests too).
    bool offscreen = false;

    // Parses the arguments after the program name; nothing, with the reason in `error`,
    // for an unknown option, a missing or malformed value, or options that do not go together.
    static std::optional<DesktopOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};
