#pragma once

#include <cstdint>

namespace engine {

// Device vibration. Every pulse is counted, so headless runs and tests can see it; with a
// haptic device open (OpenDevice) it also rumbles.
class Haptics {
public:
    Haptics() = delete;

    // One pulse of `milliseconds` (at least 1).
    static void Vibrate(int milliseconds);

    static int VibrateCount();
    static int LastDurationMs();
    static void ResetCount();

    // Opens the first haptic device, if the machine has one; returns whether it did.
    static bool OpenDevice();
    static void CloseDevice();
};

}  // namespace engine
