#pragma once

namespace engine {

// Holds the game loop to Application::TargetFrameRate(): after each frame the runner calls
// Pace(), which sleeps what is left of the frame's share of time. Frames are scheduled on a
// steady grid, so a short sleep overshoot is made up by the next frame; a frame that ran
// late by more than a whole period restarts the grid instead of rushing to catch up.
class FramePacer {
public:
    // `defaultFrameRate` stands in when the application asks for the platform default (-1,
    // or any value below 1); 0 there means no pacing (vsync paces the loop).
    explicit FramePacer(int defaultFrameRate = 60) : _defaultFrameRate(defaultFrameRate) {}

    // Called as a frame ends at time `now` (any steady clock, seconds): how long to wait
    // before the next frame begins. Moves the schedule on; pure arithmetic, for tests.
    double Delay(double now);
    // Delay() on the steady clock, then sleeps it.
    void Pace();
    // The frame rate Delay() aims for now; 0 when there is none.
    int EffectiveFrameRate() const;

private:
    int _defaultFrameRate;
    double _nextStart = 0.0;  // when the next frame is due
    bool _started = false;
    int _lastRate = 0;
};

}  // namespace engine
