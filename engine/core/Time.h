#pragma once

#include <cstdint>

namespace engine {

// Game time of the current engine. deltaTime is scaled by timeScale (and is the fixed step
// inside FixedUpdate); unscaledDeltaTime is not.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static std::int64_t frameCount();
    static bool inFixedTimeStep();
};

// Process-wide application settings and notifications.
class Application {
public:
    // The frame rate the runner should aim for; -1 means the platform default.
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();
    // The window or app went to the background (true) or came back (false).
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static bool IsPaused();
};

}  // namespace engine
