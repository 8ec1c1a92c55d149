/*
 * Counts vibration pulses in one process-wide state and, while a device is open, plays each as a
 * full-strength SDL rumble. OpenDevice starts SDL's haptic subsystem and stores a device only once
 * its rumble is initialised, so Vibrate needs just a null check.
 */
#include "engine/audio/Haptics.h"

#include <algorithm>
#include <string>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct State {
    int count = 0;
    int lastMs = 0;
    SDL_Haptic* device = nullptr;
    bool subsystem = false;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void Haptics::Vibrate(int milliseconds) {
    State& s = S();
    // Zero and negative lengths become 1, which also keeps the cast to Uint32 from wrapping: -5
    // would turn into about 4.29 billion ms.
    milliseconds = std::max(milliseconds, 1);
    ++s.count;
    s.lastMs = milliseconds;
    if (s.device) SDL_HapticRumblePlay(s.device, 1.f, static_cast<Uint32>(milliseconds));
}

int Haptics::VibrateCount() {
    return S().count;
}
int Haptics::LastDurationMs() {
    return S().lastMs;
}

void Haptics::ResetCount() {
    S().count = 0;
    S().lastMs = 0;
}

bool Haptics::OpenDevice() {
    State& s = S();
    if (s.device) return true;
    if (!s.subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
        // Kept even when no device is found below, so a retry does not start the subsystem twice.
        s.subsystem = true;
    }
    if (SDL_NumHaptics() < 1) return false;
    SDL_Haptic* device = SDL_HapticOpen(0);
    if (!device) return false;
    if (SDL_HapticRumbleInit(device) != 0) {
        Log::Error(std::string("Haptics: the device cannot rumble: ") + SDL_GetError());
        SDL_HapticClose(device);
        return false;
    }
    s.device = device;
    return true;
}

void Haptics::CloseDevice() {
    State& s = S();
    if (s.device) SDL_HapticClose(s.device);
    s.device = nullptr;
    if (s.subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    s.subsystem = false;
}

}  // namespace engine
