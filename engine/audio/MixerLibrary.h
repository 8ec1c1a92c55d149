#pragma once

#include <string>

#include <SDL_mixer.h>

namespace engine {

// SDL2_mixer, loaded when the sound output is first opened instead of linked into every
// program: it brings its decoders' libraries with it (dozens), and a program that plays no
// sound (the simulator, --help, the tests of the logic) should not pay for loading them.
struct MixerLibrary {
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
    decltype(&::Mix_Paused) Paused = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;

    // The library, loaded on the first call and kept for the process; null, with the reason
    // in `error`, when it or one of its functions can't be found.
    static const MixerLibrary* Get(std::string& error);
};

}  // namespace engine
