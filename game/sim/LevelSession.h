#pragma once

#include <memory>
#include <string>

#include "game/sim/LevelRunner.h"

namespace engine {
class Engine;
}

// A level loaded headless and ready to be played frame by frame: the engine on the headless
// host's systems, the game's boot on the settings store (a temporary folder unless the options
// name one), the save record set to the level, the randomness started from the options' number,
// the game scene loaded and its first frame run (the mission has placed everything). What the simulator, the level
// benchmarks and the level tests play on. One session at a time: it is the current engine.
class LevelSession {
public:
    explicit LevelSession(const LevelRunOptions& options);
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    // False (with Error saying why) when the level did not start.
    bool Ok() const;
    const std::string& Error() const;

    // Touch to play through the start screen's button (the camera goes to its play point, the
    // menu gives way to the play interface), and on a first play the tutorial's confirm button
    // pressed, as a player would: the start countdown runs. False when the scene has no such
    // button.
    bool TouchToPlay();
    // One frame of LevelRunner::FrameSeconds.
    void Tick();
    engine::Engine& Engine();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};
